#pragma once
// An audio device that plays nothing but lets playback time pass, so sources end when their
// clips would have ended.

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    bool Open() override;
    void Update(float realDeltaSeconds) override;
    void Close() override { _open = false; }
    bool IsOpen() const override { return _open; }

private:
    bool _open = false;
};

}  // namespace engine
