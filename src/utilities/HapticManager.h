#pragma once
// Plays haptic presets on the device's haptics facility, rate-limited, honouring the player's
// vibration switch (persisted under "IsVibrationEnabled", read at every use so the settings
// popup takes effect at once).

#include "engine/core/Singleton.h"
#include "engine/reflect/TypeDescriptor.h"
#include "utilities/HapticPreset.h"

#include <limits>

namespace engine {
class HapticsService;
}

class HapticManager : public engine::Singleton<HapticManager> {
public:
    // Seconds of game time a non-dominating preset waits after the last one.
    float minHapticInterval = 0.1f;

    // The facility presets play on; not owned. Switches it to the stored setting.
    void SetHapticsService(engine::HapticsService* service);

    // Plays on the single instance (made on demand).
    static void DoHaptic(HapticPreset preset, bool dominate);

    static bool IsVibrationEnabled();
    // Stores the switch and turns the facility on or off; an unchanged value touches nothing.
    static void SetIsVibrationEnabled(bool enabled);

    static void Describe(engine::TypeDescriptor<HapticManager>& d);

private:
    void Play(HapticPreset preset, bool dominate);

    engine::HapticsService* _service = nullptr;
    float _lastHapticTime = std::numeric_limits<float>::lowest();
};
