#pragma once
// A float with a base value and an ordered list of add / multiply modifiers, applied strictly in
// the order they were added (base 10 with [Add 5, Multiply 2] is 30, with [Multiply 2, Add 5]
// is 25). The road followers' forward speed is one: the owner calls Update once per frame.
//
// FinalValue only moves, and OnValueChanged only fires, when the recomputed value differs from
// the published one by more than the game's float tolerance, so listeners are not woken by
// rounding noise.
//
// The adding operations hand back shared handles: the caller may keep retuning its modifier
// across frames, and a handle to a modifier the value has dropped stays safe to touch (it just
// no longer counts).

#include "combat/ModifierBase.h"
#include "combat/Operation.h"
#include "combat/StandardModifier.h"
#include "combat/TimedModifier.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace VantorGames::Utilities::ModifierValue {

class ModifierValue {
public:
    // Callers outside this namespace name the modifier types through the value
    // (ModifierValue::Operation::Multiply).
    using Operation = ::VantorGames::Utilities::ModifierValue::Operation;
    using ModifierBase = ::VantorGames::Utilities::ModifierValue::ModifierBase;
    using StandardModifier = ::VantorGames::Utilities::ModifierValue::StandardModifier;
    using TimedModifier = ::VantorGames::Utilities::ModifierValue::TimedModifier;

    // Base and final value both start at initialValue; no event.
    explicit ModifierValue(float initialValue);

    float BaseValue() const { return _baseValue; }
    // The value after modifiers, as last published.
    float FinalValue() const { return _finalValue; }
    // FinalValue rounded down.
    int FinalValueAsInt() const;

    void SetBaseValue(float baseValue);

    std::shared_ptr<StandardModifier> AddModifier(Operation operation, std::optional<float> operand = std::nullopt);
    std::shared_ptr<TimedModifier> AddTimedModifier(Operation operation, std::optional<float> operand,
                                                    float durationSeconds);

    // Appends a modifier of type T built from (operation, operand, extra...) and recomputes.
    template <typename T, typename... Extra>
    std::shared_ptr<T> CreateModifierInternal(Operation operation, std::optional<float> operand, Extra&&... extra) {
        auto modifier = std::make_shared<T>(operation, operand, std::forward<Extra>(extra)...);
        _modifiers.push_back(modifier);
        UpdateFinalValue();
        return modifier;
    }

    // Drops every modifier at once (their kill flags are left alone) and recomputes.
    void KillAllModifiers();

    // Once per frame: lets each modifier tick, removes the killed ones, recomputes.
    void Update();

    engine::Event<float> OnValueChanged;

private:
    void UpdateFinalValue();

    float _baseValue;
    float _finalValue;
    std::vector<std::shared_ptr<ModifierBase>> _modifiers;
};

}  // namespace VantorGames::Utilities::ModifierValue
