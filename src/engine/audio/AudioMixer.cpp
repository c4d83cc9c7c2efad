#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + std::max(frames, 0), 0.0f);
    // A copy: a source switched off meanwhile must not disturb the walk.
    const std::vector<AudioSource*> sources = AudioSource::Active();
    for (AudioSource* source : sources) source->MixInto(out, frames, sampleRate);
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(float seconds) {
    if (seconds <= 0) return;
    const std::vector<AudioSource*> sources = AudioSource::Active();
    for (AudioSource* source : sources) source->Advance(seconds);
}

}  // namespace engine
