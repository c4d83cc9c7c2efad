#include "LevelBot.h"

#include "combat/Health.h"
#include "combat/IAimable.h"
#include "combat/ObstacleBase.h"
#include "combat/ObstacleManager.h"
#include "combat/ObstacleSpeedBand.h"
#include "combat/ProjectileThrowerStats.h"
#include "ending/PreEndingRoadBreakable.h"
#include "ending/PreEndingSplineRoad.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "gates/MathGateManager.h"
#include "gates/MathGateSubLayered.h"
#include "gates/MathGateTypeBase.h"
#include "gates/ShuffleGateType.h"
#include "minigame/MiniGameChipItem.h"
#include "minigame/MiniGameItemManager.h"
#include "runner/RoadManager.h"
#include "runner/RunnerFollowerBase.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// How far ahead targets are worth lining up with, and obstacles worth dodging.
constexpr float kTargetLookAhead = 35.0f;
constexpr float kDodgeLookAhead = 12.0f;
// Extra clearance beside an obstacle, in world units.
constexpr float kDodgeMargin = 0.3f;
// How far ahead a gate is worth choosing a panel for.
constexpr float kGateLookAhead = 30.0f;
// What a hidden panel is taken to read: a player guesses a modest addition of its type.
constexpr float kHiddenPanelGuess = 5.0f;
// What a reshuffle is worth, in stat percent: something good, not better than a real gain.
constexpr float kShuffleWorth = 1.0f;
// How far past a pre-ending row the runner's body is clear of it.
constexpr float kRowClearance = 1.5f;

struct Seen {
    float distance;
    float offset;
    float halfWidth;  // in offset units
};

float HalfRoadWidth(const RoadPoint& point) { return std::max(point.RoadWidth * 0.5f, 0.01f); }

// Never zero: what lies ahead is divided by it.
float ForwardSpeed(const RunnerFollowerBase& follower) {
    return std::max(follower.FinalSpeed() ? follower.FinalSpeed()->FinalValue() : 0.0f, 0.1f);
}

// Road offset of a point across the road at the road's point there (its centre line).
float OffsetAt(const RoadPoint& point, const glm::vec3& position) {
    return glm::dot(position - point.Position, point.Right) / HalfRoadWidth(point);
}

float OffsetAt(const RoadManager& roads, float distance, const glm::vec3& position) {
    return OffsetAt(roads.GetRoadPoint(distance, 0.0f), position);
}

// Where the object is now, in road coordinates: patrolling obstacles move off their placement.
Seen Locate(const RoadPoint& point, ObstacleBase& obstacle, const RunnerLevelObjectTransform& placed) {
    return {placed.roadDistance, OffsetAt(point, obstacle.transform().position()),
            placed.objectWidth * 0.5f / HalfRoadWidth(point)};
}

Seen Locate(const RoadManager& roads, ObstacleBase& obstacle, const RunnerLevelObjectTransform& placed) {
    return Locate(roads.GetRoadPoint(placed.roadDistance, 0.0f), obstacle, placed);
}

// What the body of an obstacle the gun cannot clear takes of the road now, from its colliders
// (a barrier is wider than its placement says, a spinner's bar sweeps round); the placement when
// it has none.
Seen LocateBody(const RoadManager& roads, ObstacleBase& obstacle, const RunnerLevelObjectTransform& placed) {
    const RoadPoint point = roads.GetRoadPoint(placed.roadDistance, 0.0f);
    const float halfRoad = HalfRoadWidth(point);
    float left = 0.0f;
    float right = 0.0f;
    bool any = false;
    for (const engine::Collider* collider : obstacle.gameObject().GetComponentsInChildren<engine::Collider>()) {
        const engine::Bounds box = collider->bounds();
        const float centre = glm::dot(box.center - point.Position, point.Right);
        const float half = std::abs(point.Right.x) * box.extents.x + std::abs(point.Right.z) * box.extents.z;
        left = any ? std::min(left, centre - half) : centre - half;
        right = any ? std::max(right, centre + half) : centre + half;
        any = true;
    }
    if (!any) return Locate(point, obstacle, placed);
    return {placed.roadDistance, (left + right) * 0.5f / halfRoad, (right - left) * 0.5f / halfRoad};
}

// The stat percent a panel would leave, as the player can judge it when passing in `seconds`.
float PanelWorth(const MathGateSub& panel, const ProjectileThrowerStats& stats, float seconds) {
    const MathGateTypeBase* type = panel.mathGateType();
    if (!type) return 0.0f;
    if (dynamic_cast<const ShuffleGateType*>(type)) return kShuffleWorth;
    const MathGateTypeBase::StatMember member = type->GunStat();
    if (!member) return 0.0f;
    const GameplayElementStat* stat = &(stats.*member);
    MathGateSub::MathOperation operation = panel.Operation;
    float number = panel.OperationNumber;
    if (panel.IsHidden) {
        operation = MathGateSub::MathOperation::Add;
        number = kHiddenPanelGuess;
    } else if (operation == MathGateSub::MathOperation::Add || operation == MathGateSub::MathOperation::Substract) {
        // The bullets that reach the panel before the runner does; a wall takes its share first.
        float shots = stats.Rate.FinalValue() * stats.Power.FinalValue() * seconds;
        if (const auto* layered = dynamic_cast<const MathGateSubLayered*>(&panel)) shots -= layered->CurrentHealth();
        if (shots > 0.0f) {
            const float signedNumber = (operation == MathGateSub::MathOperation::Add ? number : -number) + shots;
            operation = signedNumber >= 0.0f ? MathGateSub::MathOperation::Add : MathGateSub::MathOperation::Substract;
            number = std::abs(signedNumber);
            if (panel.IsMathGateLimitEnable() && operation == MathGateSub::MathOperation::Add) {
                number = std::min(number, panel.MaxValue());
            }
        }
    }
    const float before = stat->FinalPercent();
    const float after = MathGateSub::Calculate(operation, number, panel.EffectFactor(), before).value_or(before);
    return std::clamp(after, stat->MinPercent(), stat->MaxPercent()) - before;
}

struct GateChoice {
    float distance;
    float offset;
};

// The nearest gate still to pass, when near enough, and the offset of its best panel.
std::optional<GateChoice> ChooseGatePanel(RunnerLevel& level, const RoadManager& roads, const RunnerFollowerBase& follower,
                                          const ProjectileThrowerStats& stats) {
    auto* gates = level.GetManager<MathGateManager>();
    if (!gates) return std::nullopt;
    const float here = follower.ActiveRoadDistance();
    const MathGate* nearest = nullptr;
    float nearestAhead = kGateLookAhead;
    float distance = 0.0f;
    for (const engine::Ref<MathGate>& ref : gates->MathGates()) {
        MathGate* gate = ref.get();
        RunnerLevelObjectTransform* placed = gate ? gate->GetRunnerLevelObjectTransform() : nullptr;
        if (!placed || gate->IsUsedUp() || gate->MathGateSubs().empty()) continue;
        const float ahead = placed->roadDistance - here;
        if (ahead <= 0.0f || ahead > nearestAhead) continue;
        nearest = gate;
        nearestAhead = ahead;
        distance = placed->roadDistance;
    }
    if (!nearest) return std::nullopt;
    const float speed = ForwardSpeed(follower);
    // Bullets reach the gate once it is within range.
    const float seconds = std::min(nearestAhead, stats.Range.FinalValue()) / speed;
    std::optional<GateChoice> best;
    float bestWorth = 0.0f;
    const RoadPoint atGate = roads.GetRoadPoint(distance, 0.0f);
    for (const engine::Ref<MathGateSub>& panel : nearest->MathGateSubs()) {
        if (!panel) continue;
        const float worth = PanelWorth(*panel, stats, seconds);
        const float offset = OffsetAt(atGate, panel->transform().position());
        const bool nearer = best && std::abs(offset - follower.ActiveRoadOffset()) <
                                        std::abs(best->offset - follower.ActiveRoadOffset());
        if (!best || worth > bestWorth || (worth == bestWorth && nearer)) {
            best = GateChoice{nearestAhead, offset};
            bestWorth = worth;
        }
    }
    return best;
}

// The lane to hold on the pre-ending road; nothing before it, or past its end.
// `gunSide` is how far right of the runner the volleys leave, in world units: the runner holds the
// column so that both its body and its gun fall inside it, half that to the left of the centre.
std::optional<float> PreEndingLane(const RoadManager& roads, const PreEndingSplineRoad& road, float here, float current,
                                   float gunSide) {
    float start = 0.0f;
    float end = 0.0f;
    roads.GetStartEndDistanceForRoad(&road, start, end);
    const int perRow = road.rowBreakableCount;
    if (perRow <= 0 || here < start - kTargetLookAhead || here > end) return std::nullopt;
    const auto& blocks = road.GetAllBreakables();
    for (int row = 0; row < road.DepthCount(); ++row) {
        // A row is behind the runner once its body has cleared the blocks: turning for the next
        // lane any sooner would brush the blocks beside the gap.
        const float rowDistance = start + road.RoadStartGap() + road.BreakableTemplateZExtent() +
                                  road.RowZDistanceBetweenBreakables() * static_cast<float>(row);
        if (rowDistance + road.BreakableTemplateZExtent() + kRowClearance < here) continue;
        const RoadPoint point = roads.GetRoadPoint(rowDistance, 0.0f);
        const float halfRoad = HalfRoadWidth(point);
        const float shift = gunSide * 0.5f / halfRoad;
        const float aim = current + shift;  // the column the runner and its gun are in now
        auto laneOf = [&](const PreEndingRoadBreakable& block) { return OffsetAt(point, block.transform().position()); };
        const PreEndingRoadBreakable* weakest = nullptr;
        std::vector<int> gaps;
        for (int i = 0; i < perRow; ++i) {
            const PreEndingRoadBreakable* block = blocks[static_cast<std::size_t>(i + row * perRow)].get();
            if (!block || !block->IsAlive()) {
                gaps.push_back(i);
                continue;
            }
            const float health = block->GetHealth()->CurrentHealth();
            const float best = weakest ? weakest->GetHealth()->CurrentHealth() : 0.0f;
            const bool nearer = weakest && std::abs(laneOf(*block) - aim) < std::abs(laneOf(*weakest) - aim);
            if (!weakest || health < best || (health == best && nearer)) weakest = block;
        }
        if (!weakest) continue;  // the whole row is down: look at the next
        if (gaps.empty()) return laneOf(*weakest) - shift;
        // Where a broken block stood (the row spreads its blocks with equal gaps); of several, the
        // one nearest the runner's lane, so it does not cross the bullets' path for nothing.
        const float a = weakest->objectWidth;
        const float g = (point.RoadWidth - a * static_cast<float>(perRow)) / static_cast<float>(perRow + 1);
        const auto gapLane = [&](int i) {
            return (g * static_cast<float>(i + 1) + a * (static_cast<float>(i) + 0.5f)) / halfRoad - 1.0f;
        };
        float lane = gapLane(gaps.front());
        for (int i : gaps) {
            if (std::abs(gapLane(i) - aim) < std::abs(lane - aim)) lane = gapLane(i);
        }
        return lane - shift;
    }
    // Past the last standing row: no turning until the road has ended, the blocks beside the lane
    // it took are still there.
    if (here >= start) return current;
    return std::nullopt;
}

}  // namespace

float LevelBot::TargetOffset(RunnerLevel& level, const RunnerFollowerBase& follower,
                             const ProjectileThrowerStats* gunStats, float gunSide) {
    const RoadManager* roads = level.roadManager();
    if (!roads) return 0.0f;
    const float here = follower.ActiveRoadDistance();
    if (const auto* preEnding = dynamic_cast<const PreEndingSplineRoad*>(roads->PreEndingRoad())) {
        if (const auto lane = PreEndingLane(*roads, *preEnding, here, follower.ActiveRoadOffset(), gunSide)) {
            return std::clamp(*lane, -0.85f, 0.85f);
        }
    }
    auto* obstacles = level.GetManager<ObstacleManager>();
    if (!obstacles) return 0.0f;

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
        auto* aimable = dynamic_cast<IAimable*>(obstacle);
        // Targets by where they stand; what must be dodged by all of its body.
        const Seen seen = aimable ? Locate(*roads, *obstacle, *placed) : LocateBody(*roads, *obstacle, *placed);
        const bool shootable = aimable && aimable->GetHealth() && aimable->GetHealth()->IsAlive();
        if (shootable && ahead < nearestTarget) {
            nearestTarget = ahead;
            target = seen.offset;
        }
        // Something the gun cannot clear.
        if (ahead < kDodgeLookAhead && !aimable) hazards.push_back(seen);
    }
    // A chip that can still tier up pays in cards: worth lining up with when nothing nearer is.
    if (auto* chips = level.GetManager<MiniGameItemManager>()) {
        for (const engine::Ref<MiniGameChipItem>& ref : chips->MiniGameItems()) {
            MiniGameChipItem* chip = ref.get();
            RunnerLevelObjectTransform* placed = chip ? chip->GetRunnerLevelObjectTransform() : nullptr;
            if (!placed || chip->IsCollected() || chip->IsReachedMaxValue()) continue;
            const float ahead = placed->roadDistance - here;
            if (ahead <= 0.0f || ahead >= nearestTarget) continue;
            nearestTarget = ahead;
            target = OffsetAt(*roads, placed->roadDistance, chip->transform().position());
        }
    }
    if (gunStats) {
        if (const auto gate = ChooseGatePanel(level, *roads, follower, *gunStats); gate && gate->distance < nearestTarget) {
            target = gate->offset;
        }
    }
    for (const Seen& hazard : hazards) {
        const float halfRoad = HalfRoadWidth(roads->GetRoadPoint(hazard.distance, 0.0f));
        const float clearance = hazard.halfWidth + (follower.controllerWidth * 0.5f + kDodgeMargin) / halfRoad;
        if (std::abs(target - hazard.offset) >= clearance) continue;
        // Pass on the side with more road.
        target = hazard.offset >= 0.0f ? hazard.offset - clearance : hazard.offset + clearance;
    }
    return std::clamp(target, -0.85f, 0.85f);
}
