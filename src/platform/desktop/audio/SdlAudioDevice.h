#pragma once
// The desktop's sound output through SDL. Mixing happens on the main thread: every frame the
// device tops SDL's queue up to `latency` seconds of sound, so no audio thread ever touches the
// scene. When no output opens (no sound card, SDL_AUDIODRIVER naming a missing driver) Open
// logs one warning and fails, and the game carries on silently.

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace platform {

class SdlAudioDevice : public engine::AudioDevice {
public:
    explicit SdlAudioDevice(float latencySeconds = 0.06f);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open() override;
    void Update(float realDeltaSeconds) override;
    void Close() override;
    bool IsOpen() const override { return _device != 0; }

    int sampleRate() const { return _sampleRate; }

private:
    float _latency;
    std::uint32_t _device = 0;  // SDL_AudioDeviceID
    int _sampleRate = 0;
    std::vector<float> _buffer;
    bool _lost = false;  // opened once, then failed
};

}  // namespace platform
