/*
 * Passes frame time to AudioMixer::Advance while open, so sources move on without rendering
 * samples.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

bool SilentAudioDevice::Open() {
    _open = true;
    return true;
}

void SilentAudioDevice::Update(float realDeltaSeconds) {
    if (_open) AudioMixer::Advance(realDeltaSeconds);
}

}  // namespace engine
