#pragma once
// One authored sound: which clip plays for a SoundID, how loud, whether it is switched on, and
// the haptic preset felt with it. The switch and the volume are bound remotely under the sound's
// name ("ShootEnabled", "ShootVolume"); the random-pitch switch under its own name, shared by
// every entry.

#include "engine/audio/AudioClip.h"
#include "engine/reflect/TypeDescriptor.h"
#include "utilities/HapticPreset.h"
#include "utilities/SoundID.h"

#include <limits>
#include <memory>
#include <string>

struct AudioClipData {
    bool Enabled = true;
    ::SoundID SoundID = ::SoundID::None;
    // A recipe of content/configs/sound_recipes.json, by name.
    std::string AudioClip;
    HapticPreset hapticPreset = HapticPreset::None;
    float Volume = 1;
    bool EnableRandomPitch = false;

    // Run-time state, not authored: the clip found for the name, and when it last played
    // (seconds of game time; never on construction).
    std::shared_ptr<const engine::AudioClip> Clip;
    float LastPlayTime = std::numeric_limits<float>::lowest();

    static void Describe(engine::TypeDescriptor<AudioClipData>& d) {
        d.Field("Enabled", &AudioClipData::Enabled).KeyPrefix();
        d.Field("SoundID", &AudioClipData::SoundID).Required();
        d.Field("AudioClip", &AudioClipData::AudioClip).NotBound();
        d.Field("hapticPreset", &AudioClipData::hapticPreset);
        d.Field("Volume", &AudioClipData::Volume).KeyPrefix().Range(0, 1);
        d.Field("EnableRandomPitch", &AudioClipData::EnableRandomPitch);
    }
};
