#include "LevelBot.h"

#include "combat/Health.h"
#include "combat/IAimable.h"
#include "combat/ObstacleBase.h"
#include "combat/ObstacleManager.h"
#include "combat/ObstacleSpeedBand.h"
#include "engine/core/GameObject.h"
#include "runner/RoadManager.h"
#include "runner/RunnerFollowerBase.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far ahead targets are worth lining up with, and obstacles worth dodging.
constexpr float kTargetLookAhead = 35.0f;
constexpr float kDodgeLookAhead = 12.0f;
// Extra clearance beside an obstacle, in road offset units.
constexpr float kDodgeMargin = 0.25f;

struct Seen {
    float distance;
    float offset;
    float halfWidth;  // in offset units
};

// Where the object is now, in road coordinates: patrolling obstacles move off their placement.
Seen Locate(const RoadManager& roads, ObstacleBase& obstacle, const RunnerLevelObjectTransform& placed) {
    const RoadPoint point = roads.GetRoadPoint(placed.roadDistance, 0.0f);
    const float halfRoad = std::max(point.RoadWidth * 0.5f, 0.01f);
    const float across = glm::dot(obstacle.transform().position() - point.Position, point.Right);
    return {placed.roadDistance, across / halfRoad, placed.objectWidth * 0.5f / halfRoad};
}

}  // namespace

float LevelBot::TargetOffset(RunnerLevel& level, const RunnerFollowerBase& follower) {
    const RoadManager* roads = level.roadManager();
    auto* obstacles = level.GetManager<ObstacleManager>();
    if (!roads || !obstacles) return 0.0f;
    const float here = follower.ActiveRoadDistance();

    float target = 0.0f;
    float nearestTarget = kTargetLookAhead;
    std::vector<Seen> hazards;
    for (const auto& ref : obstacles->Obstacles()) {
        ObstacleBase* obstacle = ref.get();
        if (!obstacle || !obstacle->gameObject().activeInHierarchy()) continue;
        RunnerLevelObjectTransform* placed = obstacle->GetRunnerLevelObjectTransform();
        if (!placed) continue;
        const float ahead = placed->roadDistance - here;
        if (ahead <= 0.0f || ahead > kTargetLookAhead) continue;
        if (dynamic_cast<ObstacleSpeedBand*>(obstacle)) continue;
        const Seen seen = Locate(*roads, *obstacle, *placed);
        auto* aimable = dynamic_cast<IAimable*>(obstacle);
        const bool shootable = aimable && aimable->GetHealth() && aimable->GetHealth()->IsAlive();
        if (shootable && ahead < nearestTarget) {
            nearestTarget = ahead;
            target = seen.offset;
        }
        // Something the gun cannot clear.
        if (ahead < kDodgeLookAhead && !aimable) hazards.push_back(seen);
    }
    for (const Seen& hazard : hazards) {
        const float clearance = hazard.halfWidth + kDodgeMargin;
        if (std::abs(target - hazard.offset) >= clearance) continue;
        // Pass on the side with more road.
        target = hazard.offset >= 0.0f ? hazard.offset - clearance : hazard.offset + clearance;
    }
    return std::clamp(target, -0.85f, 0.85f);
}
