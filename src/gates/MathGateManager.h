#pragma once
// The level's math gates. Raising the math-gate limit step asks it to apply the new limits to
// its gates; until gates exist a level has nothing to update.

#include "runner/RunnerLevelManagerBase.h"

class MathGateManager : public RunnerLevelManagerBase {
public:
    void UpdateMathGateLimits() {}

protected:
    void OnInitialize() override {}
    void OnActiveStateChanged(bool /*isActive*/) override {}
    void OnLevelRefresh(RunnerLevel& /*runnerLevel*/) override {}
};
