#pragma once
// A sound: mono PCM samples in -1..1 at a sample rate. Clips are shared and never change once
// made, so sources hold them by shared pointer.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    const std::vector<float>& samples() const { return _samples; }
    std::size_t sampleCount() const { return _samples.size(); }
    // Seconds at normal pitch.
    float length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

}  // namespace engine
