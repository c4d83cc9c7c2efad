/*
 * Takes samples ready-made, or a render function that samples() runs once on the first read; the
 * count is fixed at construction either way.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

// _sampleCount is declared before _samples, so size() is read before the vector is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(std::max(sampleRate, 1)), _sampleCount(samples.size()), _samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::function<std::vector<float>()> render)
    : _name(std::move(name)), _sampleRate(std::max(sampleRate, 1)), _sampleCount(sampleCount), _render(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(_rendered, [this] {
        if (!_render) return;
        _samples = _render();
        _samples.resize(_sampleCount, 0.0f);
        _render = nullptr;
    });
    return _samples;
}

}  // namespace engine
