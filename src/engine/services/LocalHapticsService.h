#pragma once
// Haptics on a machine without a vibration motor: each preset that would play is written to the
// log instead ("haptics: LightImpact"), so a tester can follow the feedback a phone would give.

#include "engine/services/HapticsService.h"

namespace engine {

class LocalHapticsService final : public HapticsService {
public:
    void Play(HapticPreset preset) override;
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }

private:
    bool _enabled = true;
};

}  // namespace engine
