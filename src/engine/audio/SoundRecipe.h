#pragma once
// How to synthesise a short sound: layers of tones and noise, each with its own start, length,
// pitch sweep and envelope, summed together. Recipes replace sound files.

#include <string>
#include <vector>

namespace engine {

struct SoundLayer {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    Wave wave = Wave::Sine;
    float start = 0;              // seconds from the beginning of the clip
    float duration = 0.1f;        // seconds
    // Hz, swept exponentially from start to end; for noise, the low-pass cut-off.
    float startFrequency = 440;
    float endFrequency = 440;
    float attack = 0.005f;        // seconds of linear fade-in
    float decayPower = 1;         // shape of the fade-out over the rest: 1 linear, higher falls faster
    float volume = 0.5f;
};

struct SoundRecipe {
    std::string name;
    std::vector<SoundLayer> layers;
};

}  // namespace engine
