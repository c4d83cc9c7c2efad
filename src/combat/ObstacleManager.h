#pragma once
// The level's obstacles: the obstacles on the manager's direct children, set up once when the
// level initialises, placed on the road on every level refresh. A static or dynamic obstacle
// that dies is hidden at once; dead enemies stay for their fall and hide their own bodies.

#include "combat/ObstacleBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RunnerLevelManagerBase.h"

#include <vector>

class ObstacleManager : public RunnerLevelManagerBase {
public:
    const std::vector<engine::Ref<ObstacleBase>>& Obstacles() const { return _obstacles; }

    // Lists each direct child's own obstacle, in child order, once each.
    void GetObstaclesFromTransform();
    // Asks every listed obstacle's road placement to put it on the road.
    void PositionObstacles();

    // The live obstacles that are aimable (enemies, road blocks).
    void CollectAimables(std::vector<IAimable*>& aimables) const override;

    static void Describe(engine::TypeDescriptor<ObstacleManager>& d);

protected:
    void OnInitialize() override;
    void OnActiveStateChanged(bool /*isActive*/) override {}
    void OnLevelRefresh(RunnerLevel& runnerLevel) override;

private:
    void Obstacle_OnBeforeDestroyed(ObstacleBase& obstacle);

    std::vector<engine::Ref<ObstacleBase>> _obstacles;
};
