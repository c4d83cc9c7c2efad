/*
 * Runs the shared set-up, active-state and lookup steps around the hooks that each obstacle kind
 * fills in.
 */
#include "combat/ObstacleBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/TagsAndLayers.h"
#include "runner/RunnerLevelObjectTransform.h"

void ObstacleBase::Initialize() {
    OnInitialize();
    // Set after the hook, so IsInitialized is still false while OnInitialize runs.
    _isInitialized = true;
}

void ObstacleBase::SetActiveState(bool activeState) {
    if (activeState == _isActive) return;
    _isActive = activeState;
    OnSetActiveState(activeState);
}

RunnerLevelObjectTransform* ObstacleBase::GetRunnerLevelObjectTransform() {
    // A failed lookup is not remembered: without the component, each call searches again.
    if (!_runnerLevelObjectTransform) _runnerLevelObjectTransform.Reset(GetComponent<RunnerLevelObjectTransform>());
    return _runnerLevelObjectTransform.get();
}

bool ObstacleBase::IsMainPlayer(const engine::Collider& other) {
    return other.gameObject().layer() == TagsAndLayers::MainPlayerLayerIndex();
}
