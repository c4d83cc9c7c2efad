/*
 * Brings a level up in a fixed order, then fans later calls out to its managers. Initialize
 * readies the managers, then the mini games, then places the authored objects, because the later
 * steps read the road. The manager list is rebuilt from the object tree on every call, so a
 * refresh or a switch works on the tree as it stands at that moment. The mini-game list is instead
 * a snapshot that only InitializeMiniGames refills, and distance lookups answer from it.
 */
#include "runner/RunnerLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MiniGameBase.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <utility>

void RunnerLevel::Describe(engine::TypeDescriptor<RunnerLevel>& d) {
    d.Field("roadManager", &RunnerLevel::_roadManager).Required();
}

void RunnerLevel::SetRoadManager(RoadManager* roadManager) { _roadManager.Reset(roadManager); }

void RunnerLevel::Initialize() {
    // A missing road manager is logged but does not stop the start: the other managers still
    // initialise, the mini-game list stays empty and the level objects keep their present place.
    if (!_roadManager) engine::Log::Error("level \"{}\" has no road manager", gameObject().name());
    for (RunnerLevelManagerBase* manager : GetManagers()) manager->Initialize(*this);
    InitializeMiniGames();
    PlaceLevelObjects();
    _isInitialized = true;
}

std::vector<RunnerLevelManagerBase*> RunnerLevel::GetManagers() const {
    std::vector<RunnerLevelManagerBase*> managers;
    if (RoadManager* road = _roadManager.get()) managers.push_back(road);
    for (engine::Transform* child : transform().children()) {
        auto* manager = child->gameObject().GetComponent<RunnerLevelManagerBase>();
        // The cast drops every RoadManager, not just the referenced one, so a road manager on a
        // child takes part only when _roadManager points to it.
        if (manager && !dynamic_cast<RoadManager*>(manager)) managers.push_back(manager);
    }
    return managers;
}

void RunnerLevel::InitializeMiniGames() {
    // Cleared before the road check, so a repeated run without a road leaves an empty list and not
    // the earlier entries.
    _allMiniGames.clear();
    RoadManager* road = _roadManager.get();
    if (!road) return;
    float previousEnd = 0.0f;
    for (MiniGameBase* miniGame : road->gameObject().GetComponentsInChildren<MiniGameBase>()) {
        _allMiniGames.emplace_back(miniGame);
        float start = 0.0f;
        float end = 0.0f;
        road->GetStartEndDistanceForRoad(miniGame->road(), start, end);
        miniGame->Initialize();
        // Each mini game also gets the end of the one before it, and the first gets 0. Roads at 40
        // to 60 and 90 to 120 give (0, 40, 60) and (60, 90, 120), which relies on the hierarchy
        // order following the road.
        miniGame->Prepare(previousEnd, start, end);
        previousEnd = end;
    }
}

void RunnerLevel::PlaceLevelObjects() {
    // The editor's placement: without one, authored objects stand where their road
    // coordinates say only once the roads exist.
    for (RunnerLevelObjectTransform* object : gameObject().GetComponentsInChildren<RunnerLevelObjectTransform>(true)) {
        object->UpdateTransform();
    }
}

std::vector<IAimable*> RunnerLevel::GetAllAimables() const {
    std::vector<IAimable*> aimables;
    for (RunnerLevelManagerBase* manager : GetManagers()) {
        // The road manager comes first in GetManagers(), so it is skipped here; the road's targets
        // are added below, after the others.
        if (manager != _roadManager.get()) manager->CollectAimables(aimables);
    }
    if (RoadManager* road = _roadManager.get()) {
        if (GenericSplineRoad* preEnding = road->PreEndingRoad()) preEnding->CollectAimables(aimables);
    }
    return aimables;
}

MiniGameBase* RunnerLevel::GetMiniGameFromDistance(float distance) const {
    for (const engine::Ref<MiniGameBase>& miniGame : _allMiniGames) {
        if (miniGame && miniGame->IsDistanceWithinAffectedRange(distance)) return miniGame.get();
    }
    return nullptr;
}

void RunnerLevel::PlayEndingSequence(std::function<void()> onComplete) {
    RoadBase* ending = _roadManager ? _roadManager->EndingRoad() : nullptr;
    if (ending) {
        ending->StartEndingAnimation(std::move(onComplete));
    } else if (onComplete) {
        // Runs before PlayEndingSequence returns, so the caller must be ready for it. An empty
        // function is left out because calling one throws std::bad_function_call.
        onComplete();
    }
}

void RunnerLevel::RefreshLevel() {
    for (RunnerLevelManagerBase* manager : GetManagers()) manager->RefreshLevel(*this);
}

void RunnerLevel::SetActiveState(bool isActive) {
    if (_isActive == isActive) return;
    // Stored before the managers are switched, so one that asks the level sees the new state, and
    // a nested call with the same value returns at once.
    _isActive = isActive;
    for (RunnerLevelManagerBase* manager : GetManagers()) {
        if (manager->IsActive() != isActive) manager->SetActiveState(isActive);
    }
}
