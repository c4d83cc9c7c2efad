/*
 * Fetches the Rate type's multiplier and colour from the configs on demand, with nothing cached.
 */
#include "gates/RateMathGateType.h"

#include "combat/CombatConfigs.h"

float RateMathGateType::EffectMultiplier() const { return CombatConfigs::Get().MathGateRateEffectMultiplier; }

std::optional<engine::Color> RateMathGateType::BodyMaterial() const {
    const GameConfigs* configs = GameConfigs::Instance();
    // Without configs the body stays plain.
    if (!configs) return std::nullopt;
    return configs->MathGateRateBodyMaterial;
}
