/*
 * Turns a duration into a fixed point on the game clock at construction, then checks the clock
 * against it at each update.
 */
#include "combat/TimedModifier.h"

#include "engine/core/Time.h"

namespace VantorGames::Utilities::ModifierValue {

TimedModifier::TimedModifier(Operation operation, std::optional<float> operand, float durationSeconds)
    : ModifierBase(operation, operand), _endTime(engine::Time::time() + durationSeconds) {}

void TimedModifier::OnUpdate() {
    if (engine::Time::time() >= _endTime) Kill();
}

}  // namespace VantorGames::Utilities::ModifierValue
