#pragma once
// The device's haptics facility: play a preset pattern; one global switch turns all output off.
// Rate limits and the player's vibration setting belong to the game, not to the facility.

#include "engine/services/HapticPreset.h"

namespace engine {

class HapticsService {
public:
    virtual ~HapticsService() = default;

    // HapticPreset::None, or any preset while switched off, plays nothing.
    virtual void Play(HapticPreset preset) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
};

}  // namespace engine
