#pragma once
// Where the mix goes. The platform supplies a real device; SilentAudioDevice serves headless
// runs and tests. Update is called once a frame on the main thread with the real time that
// passed, and keeps the sources moving.

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when no output could be opened (the caller then carries on silently).
    virtual bool Open() = 0;
    virtual void Update(float realDeltaSeconds) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace engine
