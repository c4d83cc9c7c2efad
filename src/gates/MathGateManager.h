#pragma once
// The level's math gates: the gates on the manager's direct children, in child order. The
// level arrives unbuilt (no editor has laid its gates out), so setting the manager up first
// does what a level refresh does, building and placing every gate, and then sets each gate up.
// Raising the math-gate limit step asks it to apply the new limit to its panels.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "gates/MathGate.h"
#include "runner/RunnerLevelManagerBase.h"

#include <vector>

class MathGateManager : public RunnerLevelManagerBase {
public:
    const std::vector<engine::Ref<MathGate>>& MathGates() const { return _mathGates; }

    // Lists each direct child's own gate, in child order, once each.
    void GetMathGatesFromTransform();
    // Builds every listed gate's panels and puts it on the road.
    void PlaceMathGates();
    // Every panel standing in the scene takes the limit of the current limit step.
    void UpdateMathGateLimits();
    // How many of the gates have been passed (used up).
    int UsedUpGateCount() const;

    static void Describe(engine::TypeDescriptor<MathGateManager>& d);

protected:
    void OnInitialize() override;
    void OnActiveStateChanged(bool /*isActive*/) override {}
    void OnLevelRefresh(RunnerLevel& runnerLevel) override;

private:
    std::vector<engine::Ref<MathGate>> _mathGates;
};
