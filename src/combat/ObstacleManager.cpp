/*
 * Keeps the list of obstacles found on the direct children and acts on it for the level.
 * Initialising builds the list, sets each obstacle up and listens for its death; a level refresh
 * builds the list anew and then places what it holds. The other methods walk that list and skip
 * entries that yield null.
 */
#include "combat/ObstacleManager.h"

#include "combat/EnemyObstacle.h"
#include "combat/IAimable.h"
#include "engine/core/GameObject.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <algorithm>
#include <typeinfo>

void ObstacleManager::Describe(engine::TypeDescriptor<ObstacleManager>&) {}

void ObstacleManager::GetObstaclesFromTransform() {
    _obstacles.clear();
    for (engine::Transform* child : transform().children()) {
        ObstacleBase* obstacle = child->gameObject().GetComponent<ObstacleBase>();
        if (!obstacle) continue;
        if (std::find(_obstacles.begin(), _obstacles.end(), obstacle) != _obstacles.end()) continue;
        _obstacles.emplace_back(obstacle);
    }
}

void ObstacleManager::PositionObstacles() {
    for (const engine::Ref<ObstacleBase>& ref : _obstacles) {
        ObstacleBase* obstacle = ref.get();
        if (!obstacle) continue;
        if (RunnerLevelObjectTransform* placement = obstacle->GetRunnerLevelObjectTransform()) placement->UpdateTransform();
    }
}

void ObstacleManager::OnInitialize() {
    GetObstaclesFromTransform();
    for (const engine::Ref<ObstacleBase>& ref : _obstacles) {
        ObstacleBase* obstacle = ref.get();
        if (!obstacle) continue;
        // Set-up runs before the subscription, so a death raised inside Initialize would not reach
        // this manager.
        obstacle->Initialize();
        obstacle->OnBeforeDestroyed.Subscribe(*this, [this](ObstacleBase& dead) { Obstacle_OnBeforeDestroyed(dead); });
    }
}

void ObstacleManager::OnLevelRefresh(RunnerLevel&) {
    // The list must be rebuilt first, as placing works only on listed obstacles.
    GetObstaclesFromTransform();
    PositionObstacles();
}

void ObstacleManager::CollectAimables(std::vector<IAimable*>& aimables) const {
    for (const engine::Ref<ObstacleBase>& ref : _obstacles) {
        ObstacleBase* obstacle = ref.get();
        if (!obstacle) continue;
        // ObstacleBase does not offer IAimable, so the cast asks the actual object; kinds that
        // lack it give null and are left out.
        if (auto* aimable = dynamic_cast<IAimable*>(obstacle)) aimables.push_back(aimable);
    }
}

void ObstacleManager::Obstacle_OnBeforeDestroyed(ObstacleBase& obstacle) {
    // Enemies stay visible for their death fall.
    if (typeid(obstacle) == typeid(EnemyObstacle)) return;
    obstacle.gameObject().SetActive(false);
}
