#pragma once
// The authored audio asset (content/configs/audio_configs.json): one entry per sound, the pitch
// range of sounds with random pitch, and the shortest interval between two plays of a sound.

#include "engine/reflect/TypeDescriptor.h"
#include "utilities/AudioClipData.h"

#include <glm/vec2.hpp>

#include <vector>

struct AudioConfigs {
    std::vector<AudioClipData> AudioClipDatas;
    // Bound remotely but not applied to playback.
    float GlobalVolume = 1;
    glm::vec2 RandomPitchRange{0.9f, 1.1f};
    float MinSoundInterval = 0.1f;

    static void Describe(engine::TypeDescriptor<AudioConfigs>& d) {
        d.Field("AudioClipDatas", &AudioConfigs::AudioClipDatas);
        d.Field("GlobalVolume", &AudioConfigs::GlobalVolume).Range(0, 1);
        d.Field("RandomPitchRange", &AudioConfigs::RandomPitchRange);
        d.Field("MinSoundInterval", &AudioConfigs::MinSoundInterval).Range(0, 10);
    }
};
