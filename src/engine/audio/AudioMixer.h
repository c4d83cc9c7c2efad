#pragma once
// Sums every playing source into the device's buffer (mono floats, clamped to -1..1), or just
// moves them on when there is nothing to hear.

namespace engine {

class AudioMixer {
public:
    // Overwrites `frames` samples of `out`.
    static void Mix(float* out, int frames, int sampleRate);
    static void Advance(float seconds);
};

}  // namespace engine
