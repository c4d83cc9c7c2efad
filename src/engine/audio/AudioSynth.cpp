/*
 * Turns a recipe's layers into one buffer of samples. Render only works out the length and hands
 * the clip a closure; Synthesise runs when the samples are first read, adding each layer into the
 * buffer through RenderLayer and then scaling down a mix that is too loud. Oscillator or filtered
 * noise gives the raw sample, and Envelope shapes it.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr float Headroom = 0.9f;

class NoiseSource {
public:
    // A xorshift state of zero would stay zero for good, so the lowest bit is forced on.
    explicit NoiseSource(std::uint32_t seed) : _state(seed | 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

float Oscillator(SoundLayer::Wave wave, float phase) {
    const float cycle = phase - std::floor(phase);
    switch (wave) {
        case SoundLayer::Wave::Sine: return std::sin(2 * std::numbers::pi_v<float> * cycle);
        case SoundLayer::Wave::Square: return cycle < 0.5f ? 1.0f : -1.0f;
        case SoundLayer::Wave::Triangle: return 4 * std::abs(cycle - 0.5f) - 1;
        case SoundLayer::Wave::Saw: return 2 * cycle - 1;
        case SoundLayer::Wave::Noise: break;
    }
    return 0;
}

float Envelope(const SoundLayer& layer, float t) {
    if (t < 0 || t >= layer.duration) return 0;
    if (layer.attack > 0 && t < layer.attack) return t / layer.attack;
    const float fall = layer.duration - layer.attack;
    if (fall <= 0) return 1;
    // With attack 0.2, duration 1 and decayPower 2, t = 0.6 is halfway through the fall: (1 - 0.4
    // / 0.8) squared is 0.25.
    return std::pow(1 - (t - layer.attack) / fall, std::max(layer.decayPower, 0.01f));
}

void RenderLayer(const SoundLayer& layer, int sampleRate, std::uint32_t seed, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::max(layer.start, 0.0f) * sampleRate);
    const auto count = static_cast<std::size_t>(std::max(layer.duration, 0.0f) * sampleRate);
    const float f0 = std::max(layer.startFrequency, 1.0f);
    const float f1 = std::max(layer.endFrequency, 1.0f);
    NoiseSource noise(seed);
    float phase = 0;
    float filtered = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float progress = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        // Equal steps in time give equal frequency ratios: a sweep from 200 to 800 Hz passes 400
        // Hz halfway.
        const float frequency = f0 * std::pow(f1 / f0, progress);
        float sample = 0;
        if (layer.wave == SoundLayer::Wave::Noise) {
            // One-pole low-pass: the sweep moves the cut-off, from hiss to rumble.
            const float alpha = 1 - std::exp(-2 * std::numbers::pi_v<float> * frequency / sampleRate);
            filtered += alpha * (noise.Next() - filtered);
            sample = filtered;
        } else {
            sample = Oscillator(layer.wave, phase);
            // Phase is accumulated in cycles, not computed from t, so the wave stays continuous
            // while the frequency sweeps.
            phase += frequency / sampleRate;
        }
        out[first + i] += sample * Envelope(layer, t) * layer.volume;
    }
}

std::vector<float> Synthesise(const SoundRecipe& recipe, int sampleRate, std::size_t count) {
    std::vector<float> samples(count, 0.0f);
    std::uint32_t seed = 0x9E3779B9u;
    for (const SoundLayer& layer : recipe.layers) {
        RenderLayer(layer, sampleRate, seed, samples);
        // Gives the next layer another seed, so two noise layers do not repeat the same sequence.
        seed = seed * 1664525u + 1013904223u;
    }
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A peak of 1.8 scales everything by 0.5, keeping the layers' balance; quieter mixes are left
    // alone.
    if (peak > Headroom) {
        for (float& s : samples) s *= Headroom / peak;
    }
    return samples;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    sampleRate = std::max(sampleRate, 1);
    float end = 0;
    for (const SoundLayer& layer : recipe.layers) end = std::max(end, layer.start + layer.duration);
    const auto count = static_cast<std::size_t>(std::ceil(end * sampleRate));
    // The closure copies the recipe, since the samples may be read after the caller's recipe is
    // gone.
    return std::make_shared<const AudioClip>(recipe.name, sampleRate, count,
                                             [recipe, sampleRate, count] { return Synthesise(recipe, sampleRate, count); });
}

}  // namespace engine
