/*
 * Reads the Power type's multiplier and colour from the configs at each call, keeping no copy.
 */
#include "gates/PowerMathGateType.h"

#include "combat/CombatConfigs.h"

float PowerMathGateType::EffectMultiplier() const { return CombatConfigs::Get().MathGatePowerEffectMultiplier; }

std::optional<engine::Color> PowerMathGateType::BodyMaterial() const {
    const GameConfigs* configs = GameConfigs::Instance();
    // Without configs the panel keeps plain colours.
    if (!configs) return std::nullopt;
    return configs->MathGatePowerBodyMaterial;
}
