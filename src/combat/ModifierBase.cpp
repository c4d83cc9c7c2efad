/*
 * Applies one multiply or add to a value, or passes it through once killed.
 */
#include "combat/ModifierBase.h"

namespace VantorGames::Utilities::ModifierValue {

ModifierBase::ModifierBase(Operation operation, std::optional<float> operand)
    : _operationType(operation), _operationValue(operand.value_or(IdentityOperand(operation))) {}

float ModifierBase::ApplyModifier(float value) const {
    if (_killFlag) return value;
    switch (_operationType) {
        case Operation::Multiply: return _operationValue * value;
        case Operation::Add: return _operationValue + value;
    }
    return value;
}

}  // namespace VantorGames::Utilities::ModifierValue
