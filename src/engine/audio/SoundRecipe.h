#pragma once
// How to synthesise a short sound: layers of tones and noise, each with its own start, length,
// pitch sweep and envelope, summed together. Recipes replace sound files; content authors them
// as JSON, one object per layer with the field names below.

#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"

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

    bool operator==(const SoundLayer&) const = default;

    friend void DescribeEnum(EnumDescriptor<Wave>& d) {
        d.Value("Sine", Wave::Sine).Value("Square", Wave::Square).Value("Triangle", Wave::Triangle);
        d.Value("Saw", Wave::Saw).Value("Noise", Wave::Noise);
    }
    // The limits keep a slip of the pen from asking for minutes of samples or an inaudible pitch.
    static void Describe(TypeDescriptor<SoundLayer>& d) {
        d.Field("wave", &SoundLayer::wave).Required();
        d.Field("start", &SoundLayer::start).Range(0, 10);
        d.Field("duration", &SoundLayer::duration).Required().Range(0, 10);
        d.Field("startFrequency", &SoundLayer::startFrequency).Required().Range(1, 22050);
        d.Field("endFrequency", &SoundLayer::endFrequency).Required().Range(1, 22050);
        d.Field("attack", &SoundLayer::attack).Range(0, 10);
        d.Field("decayPower", &SoundLayer::decayPower).Range(0.01, 100);
        d.Field("volume", &SoundLayer::volume).Required().Range(0, 4);
    }
};

struct SoundRecipe {
    std::string name;
    std::vector<SoundLayer> layers;

    bool operator==(const SoundRecipe&) const = default;

    static void Describe(TypeDescriptor<SoundRecipe>& d) {
        d.Field("name", &SoundRecipe::name).Required();
        d.Field("layers", &SoundRecipe::layers).Required();
    }
};

}  // namespace engine
