/*
 * Owns the audio device, swapping in the silent one when none is given or opening fails, and
 * updates it with unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : _device(std::move(device)) {
    _hasSound = _device && _device->Open();
    if (!_hasSound) {
        _device = std::make_unique<SilentAudioDevice>();
        _device->Open();
    }
}

AudioSystem::~AudioSystem() {
    // OnSceneClosing may have closed it already.
    if (_device->IsOpen()) _device->Close();
}

void AudioSystem::Update() { _device->Update(Time::unscaledDeltaTime()); }

void AudioSystem::OnSceneClosing() { _device->Close(); }

}  // namespace engine
