/*
 * Tracks a fractional play position in clip samples. Enabled sources sit in a shared registry that
 * Active() exposes to the mixer. MixInto and Advance both move through Step, which decides whether
 * the clip's end stops or wraps playback, so heard and unheard runs end alike.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float MinPitch = 0.01f;
constexpr float MaxPitch = 3.0f;

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

void Unregister(AudioSource* source) { std::erase(Registry(), source); }

}  // namespace

AudioSource::~AudioSource() { Unregister(this); }

const std::vector<AudioSource*>& AudioSource::Active() { return Registry(); }

void AudioSource::OnEnable() {
    // A source listed twice would be mixed and advanced double.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void AudioSource::OnDisable() {
    Stop();
    Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float value) { _volume = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::SetPitch(float value) { _pitch = std::clamp(value, MinPitch, MaxPitch); }

void AudioSource::Play() {
    if (!_clip || _clip->sampleCount() == 0 || !isActiveAndEnabled()) return;
    _position = 0;
    _playing = true;
}

void AudioSource::Stop() {
    _playing = false;
    _position = 0;
}

float AudioSource::time() const { return _clip ? static_cast<float>(_position / _clip->sampleRate()) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (!_clip) return;
    _position = std::clamp(static_cast<double>(seconds) * _clip->sampleRate(), 0.0, static_cast<double>(_clip->sampleCount()));
    if (_playing) Step(0);  // at the very end: stop, or wrap when looping
}

void AudioSource::Step(double samples) {
    const auto length = static_cast<double>(_clip->sampleCount());
    _position += samples;
    if (_position < length) return;
    if (_loop) {
        // Keeps the overshoot: position 250 in a clip of 100 samples becomes 50.
        _position = std::fmod(_position, length);
    } else {
        Stop();
    }
}

void AudioSource::Advance(float seconds) {
    if (!_playing || !_clip) return;
    Step(static_cast<double>(seconds) * _pitch * _clip->sampleRate());
}

void AudioSource::MixInto(float* out, int frames, int sampleRate) {
    if (!_playing || !_clip || sampleRate <= 0) return;
    const std::vector<float>& samples = _clip->samples();
    const std::size_t count = samples.size();
    // Clip samples per output frame: pitch 2 with a 22050 Hz clip on a 44100 Hz output gives 2 *
    // 22050 / 44100 = 1.
    const double step = static_cast<double>(_pitch) * _clip->sampleRate() / sampleRate;
    // Step can stop the source mid-buffer; the rest of `out` then stays as it was.
    for (int i = 0; i < frames && _playing; ++i) {
        const auto index = static_cast<std::size_t>(_position);
        const auto fraction = static_cast<float>(_position - static_cast<double>(index));
        // Position 2.25 takes three quarters of sample 2 and one quarter of sample 3. At the last
        // sample a loop blends into sample 0; otherwise the last is held.
        const std::size_t next = index + 1 < count ? index + 1 : (_loop ? 0 : index);
        out[i] += (samples[index] + (samples[next] - samples[index]) * fraction) * _volume;
        Step(step);
    }
}

}  // namespace engine
