#pragma once
// The common base of a level's managers (roads, obstacles, math gates, mini-game items). A
// manager sits on a direct child of the level's root, where RunnerLevel finds it by type, and
// is initialised, switched and refreshed by its level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class IAimable;
class RunnerLevel;

class RunnerLevelManagerBase : public engine::Component {
public:
    // Remembers the level, runs OnInitialize(), then counts as initialised.
    void Initialize(RunnerLevel& runnerLevel);
    // Does nothing when the state is unchanged; otherwise stores it and runs
    // OnActiveStateChanged().
    void SetActiveState(bool isActive);
    void RefreshLevel(RunnerLevel& runnerLevel) { OnLevelRefresh(runnerLevel); }

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    // The owning level; null before Initialize or once the level is gone.
    RunnerLevel* GetRunnerLevel() const { return _runnerLevel.get(); }

    // Appends the manager's targets that bullets may aim at (the obstacle manager's
    // obstacles), alive ones only; most managers have none.
    virtual void CollectAimables(std::vector<IAimable*>& /*aimables*/) const {}

protected:
    virtual void OnInitialize() = 0;
    virtual void OnActiveStateChanged(bool isActive) = 0;
    virtual void OnLevelRefresh(RunnerLevel& runnerLevel) = 0;

private:
    bool _isInitialized = false;
    bool _isActive = false;
    engine::Ref<RunnerLevel> _runnerLevel;
};
