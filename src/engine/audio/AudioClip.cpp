#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(std::max(sampleRate, 1)), _samples(std::move(samples)) {}

}  // namespace engine
