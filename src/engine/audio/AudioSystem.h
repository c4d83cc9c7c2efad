#pragma once
// Keeps the audio device running as part of the scene's frame: opens it when added and steps
// it with the real frame time after every update. A device that fails to open is replaced by
// the silent one (the device itself says why in the log), so the game never depends on sound.

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneSystem.h"

#include <memory>

namespace engine {

class AudioSystem : public SceneSystem {
public:
    // Null means silent.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;

    AudioDevice& device() { return *_device; }
    // False when it fell back to silence.
    bool HasSound() const { return _hasSound; }

    void Update() override;
    void OnSceneClosing() override;

private:
    std::unique_ptr<AudioDevice> _device;
    bool _hasSound = false;
};

}  // namespace engine
