#pragma once
// One entry of a ModifierValue's modifier list: an operation and its operand. Changing the
// operand does not recompute the owning value by itself; the change shows at the owner's next
// recomputation (its next Update at the latest), so a caller may retune every frame cheaply.

#include "combat/Operation.h"

#include <optional>

namespace VantorGames::Utilities::ModifierValue {

class ModifierBase {
public:
    // Without an operand the modifier starts at its operation's identity (0 for Add, 1 otherwise).
    ModifierBase(Operation operation, std::optional<float> operand);
    virtual ~ModifierBase() = default;

    Operation OperationType() const { return _operationType; }
    float OperationValue() const { return _operationValue; }
    // A killed modifier no longer counts and leaves the list at the owner's next Update.
    bool KillFlag() const { return _killFlag; }

    void ChangeOperationValue(float value) { _operationValue = value; }
    void ResetOperationValue() { _operationValue = IdentityOperand(_operationType); }
    void Kill() { _killFlag = true; }

    // The value after this modifier; a killed one passes the value through.
    float ApplyModifier(float value) const;

    // Called once per frame by the owning value, before killed modifiers are removed.
    virtual void OnUpdate() {}

    static float IdentityOperand(Operation operation) { return operation == Operation::Add ? 0.0f : 1.0f; }

private:
    Operation _operationType;
    float _operationValue;
    bool _killFlag = false;
};

}  // namespace VantorGames::Utilities::ModifierValue
