/*
 * Recomputes a number from its base by passing it through the modifiers in list order. Changes to
 * the base or the list end in UpdateFinalValue, which starts from the base again, so a modifier is
 * not applied on top of its own earlier result. A modifier retuned through its handle counts from
 * the next recompute.
 */
#include "combat/ModifierValue.h"

#include "utilities/GenericUtilities.h"

#include <cmath>

namespace VantorGames::Utilities::ModifierValue {

ModifierValue::ModifierValue(float initialValue) : _baseValue(initialValue), _finalValue(initialValue) {}

int ModifierValue::FinalValueAsInt() const { return static_cast<int>(std::floor(_finalValue)); }

void ModifierValue::SetBaseValue(float baseValue) {
    _baseValue = baseValue;
    UpdateFinalValue();
}

std::shared_ptr<StandardModifier> ModifierValue::AddModifier(Operation operation, std::optional<float> operand) {
    return CreateModifierInternal<StandardModifier>(operation, operand);
}

std::shared_ptr<TimedModifier> ModifierValue::AddTimedModifier(Operation operation, std::optional<float> operand,
                                                               float durationSeconds) {
    return CreateModifierInternal<TimedModifier>(operation, operand, durationSeconds);
}

void ModifierValue::KillAllModifiers() {
    _modifiers.clear();
    UpdateFinalValue();
}

void ModifierValue::Update() {
    for (const auto& modifier : _modifiers) modifier->OnUpdate();
    // Removal comes after the ticks, so a modifier whose flag goes up in OnUpdate is already gone
    // from this frame's value.
    std::erase_if(_modifiers, [](const auto& modifier) { return modifier->KillFlag(); });
    UpdateFinalValue();
}

void ModifierValue::UpdateFinalValue() {
    float value = _baseValue;
    for (const auto& modifier : _modifiers) value = modifier->ApplyModifier(value);
    if (GenericUtilities::Approximately(value, _finalValue)) return;
    // Stored before the event, so a listener that reads FinalValue sees the new number.
    _finalValue = value;
    OnValueChanged.Raise(value);
}

}  // namespace VantorGames::Utilities::ModifierValue
