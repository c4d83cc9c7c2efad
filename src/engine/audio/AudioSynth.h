#pragma once
// Renders a SoundRecipe into a clip. Noise comes from the synth's own generator with a fixed
// seed, so clips are identical on every run and never draw from the game's random numbers.
// A clip whose peak would clip is scaled down to stay within -1..1. The clip knows its length
// at once; its samples are synthesised when first read (see AudioClip).

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <memory>

namespace engine {

class AudioSynth {
public:
    static constexpr int DefaultSampleRate = 44100;
    static std::shared_ptr<const AudioClip> Render(const SoundRecipe& recipe, int sampleRate = DefaultSampleRate);
};

}  // namespace engine
