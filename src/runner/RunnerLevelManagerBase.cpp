/*
 * Runs the derived managers' hooks, storing the level before OnInitialize and the new state before
 * OnActiveStateChanged, so each hook already reads current values.
 */
#include "runner/RunnerLevelManagerBase.h"

#include "runner/RunnerLevel.h"

void RunnerLevelManagerBase::Initialize(RunnerLevel& runnerLevel) {
    _runnerLevel.Reset(&runnerLevel);
    OnInitialize();
    _isInitialized = true;
}

void RunnerLevelManagerBase::SetActiveState(bool isActive) {
    if (_isActive == isActive) return;
    _isActive = isActive;
    OnActiveStateChanged(isActive);
}
