#pragma once
// A modifier that kills itself once the game clock reaches its end time. It still counts in
// the recomputation made when it is added, even with a duration of 0, and goes at the next
// Update after its end.

#include "combat/ModifierBase.h"

namespace VantorGames::Utilities::ModifierValue {

class TimedModifier final : public ModifierBase {
public:
    TimedModifier(Operation operation, std::optional<float> operand, float durationSeconds);

    void OnUpdate() override;

private:
    // Game-clock seconds. Kept in the clock's own precision so that a duration of 0 is already
    // due at the next Update even when the clock has not moved.
    double _endTime;
};

}  // namespace VantorGames::Utilities::ModifierValue
