#pragma once
// A sound: mono PCM samples in -1..1 at a sample rate. Clips are shared and never change once
// made, so sources hold them by shared pointer.
//
// A clip may be made from its length alone and a way to render it: the samples are rendered
// the first time they are read. Playing time passes by the length, so a run that nobody hears
// (headless, or silent for want of a device) never synthesises a sound.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `render` should give `sampleCount` samples; more are cut and fewer padded with silence,
    // so the clip always is as long as it said.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::function<std::vector<float>()> render);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    // Renders them on the first call.
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return _sampleCount; }
    // Seconds at normal pitch.
    float length() const { return static_cast<float>(_sampleCount) / static_cast<float>(_sampleRate); }

private:
    std::string _name;
    int _sampleRate;
    std::size_t _sampleCount;
    mutable std::function<std::vector<float>()> _render;
    mutable std::vector<float> _samples;
    // A device may mix on its own thread: the first read renders once, whoever makes it.
    mutable std::once_flag _rendered;
};

}  // namespace engine
