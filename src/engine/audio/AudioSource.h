#pragma once
// Plays a clip: volume, pitch (speed and tone together), looping, the play position and the
// playing flag. The audio device's mixer moves every playing source forward — by mixing it,
// or, on the silent device, by the real time that passed — so a non-looping source stops by
// itself at the clip's end even when nothing is heard. Switching the source off stops it.
// Main thread only: the desktop device mixes on the main thread too.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Changing the clip stops playback.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float value);
    float pitch() const { return _pitch; }
    // Kept within 0.01..3: a pitch of 0 would hold a sound forever.
    void SetPitch(float value);
    bool loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }

    // From the start of the clip; does nothing without a clip or while switched off.
    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);
    // The clip's length in seconds at normal pitch (0 without a clip).
    float clipLength() const { return _clip ? _clip->length() : 0.0f; }

    // Adds `frames` samples at `sampleRate` into `out` and moves on; used by the mixer.
    void MixInto(float* out, int frames, int sampleRate);
    // Moves on by `seconds` of playback without producing sound.
    void Advance(float seconds);

    // The sources that are switched on, for the mixer.
    static const std::vector<AudioSource*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Moves the position by `samples` of the clip and stops or wraps at its end.
    void Step(double samples);

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playing = false;
    double _position = 0;  // in clip samples
};

}  // namespace engine
