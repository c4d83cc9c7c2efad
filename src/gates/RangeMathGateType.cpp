/*
 * Looks up the Range type's multiplier and colour in the configs whenever asked, storing neither.
 */
#include "gates/RangeMathGateType.h"

#include "combat/CombatConfigs.h"

float RangeMathGateType::EffectMultiplier() const { return CombatConfigs::Get().MathGateRangeEffectMultiplier; }

std::optional<engine::Color> RangeMathGateType::BodyMaterial() const {
    const GameConfigs* configs = GameConfigs::Instance();
    // No configs means no colour of its own.
    if (!configs) return std::nullopt;
    return configs->MathGateRangeBodyMaterial;
}
