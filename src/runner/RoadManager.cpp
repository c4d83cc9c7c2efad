/*
 * Chains the road pieces into one sequence and converts between a distance along the whole chain
 * and a place on a single piece. The pieces have to be collected before they are positioned or
 * queried, because each query walks that list in order and adds up piece lengths. Start distances
 * and totals use centre-line lengths, while the point query measures each piece at the offset
 * asked for. A rebuilt piece makes the manager lay out and measure the chain again before it
 * passes the news on.
 */
#include "runner/RoadManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "runner/GenericSplineRoad.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <cmath>

// Null also when the pre-ending piece is not a GenericSplineRoad.
GenericSplineRoad* RoadManager::PreEndingRoad() const { return dynamic_cast<GenericSplineRoad*>(_preEndingRoad.get()); }

void RoadManager::OnInitialize() {
    GetRoadsFromTransform();
    for (std::size_t i = 0; i < _roads.size(); ++i) {
        RoadBase* road = _roads[i].get();
        // Both callbacks go in before Initialize(), so a piece can already ask for its net
        // distance from inside its own set-up.
        road->OnRoadRebuilt.Subscribe(*this, [this] { Road_OnRoadRebuilt(); });
        road->OnNetRoadDistanceRequested = [this](const RoadPoint& point) { return NetRoadDistance(point); };
        road->Initialize();
        road->SetNextRoad(i + 1 < _roads.size() ? _roads[i + 1].get() : nullptr);
    }
    PositionRoads();
    _totalRoadLength = CalculateTotalRoadLength();
}

void RoadManager::OnLevelRefresh(RunnerLevel& /*runnerLevel*/) {
    GetRoadsFromTransform();
    PositionRoads();
}

void RoadManager::OnDestroy() { OnRoadRebuilt.Clear(); }

void RoadManager::GetRoadsFromTransform() {
    _roads.clear();
    for (engine::Transform* child : transform().children()) {
        RoadBase* road = child->gameObject().GetComponent<RoadBase>();
        // A piece listed twice would count its length twice and be placed twice.
        if (!road || std::find(_roads.begin(), _roads.end(), road) != _roads.end()) continue;
        _roads.emplace_back(road);
        // Clearing the list does not clear these two references, so collecting again keeps the
        // earlier choice. A second piece with the same role still joins the sequence.
        if (!_endingRoad && road->Role() == RoadBase::RoadRole::Ending) {
            _endingRoad.Reset(road);
        } else if (!_preEndingRoad && road->Role() == RoadBase::RoadRole::PreEnding) {
            _preEndingRoad.Reset(road);
        }
    }
}

void RoadManager::PositionRoads() {
    // The chain starts at the zero position without rotation, whatever the manager's own transform
    // is.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    for (const engine::Ref<RoadBase>& ref : _roads) {
        RoadBase* road = ref.get();
        if (!road) continue;
        road->transform().SetPositionAndRotation(position, rotation);
        road->OnRunnerLevelCreate();
        // The exit is read only after the piece has been moved and told so, since the next piece
        // starts from it.
        const RoadPoint exit = road->GetExitPoint();
        position = exit.Position;
        rotation = exit.Rotation;
    }
}

float RoadManager::CalculateTotalRoadLength() const {
    float total = 0.0f;
    for (const engine::Ref<RoadBase>& road : _roads) {
        if (road) total += road->GetLength(0.0f);
    }
    return total;
}

float RoadManager::TotalRoadLength() const {
    // A total of about zero stands for "not measured yet", so an empty road is simply measured
    // again on each call.
    if (!GenericUtilities::Approximately(_totalRoadLength, 0.0f)) return _totalRoadLength;
    _totalRoadLength = CalculateTotalRoadLength();
    return _totalRoadLength;
}

RoadPoint RoadManager::GetRoadPoint(float distance, float offset) const {
    RoadBase* road = nullptr;
    float roadDistance = 0.0f;
    float roadOffset = 0.0f;
    GetRoadPoint(std::abs(distance), offset, road, roadDistance, roadOffset);
    return road ? road->GetPoint(roadDistance, offset) : RoadPoint();
}

void RoadManager::GetRoadPoint(float distance, float offset, RoadBase*& pointRoad, float& pointRoadDistance,
                               float& pointRoadOffset) const {
    pointRoad = nullptr;
    pointRoadOffset = offset;
    float remaining = std::max(distance, 0.0f);
    float length = 0.0f;
    const std::size_t count = _roads.size();
    // With pieces of 10 and 20, distance 25 leaves 15 on the second piece, and distance 10 lands
    // on its start.
    for (std::size_t i = 0; i < count; ++i) {
        RoadBase* road = _roads[i].get();
        if (!road) continue;
        pointRoad = road;
        length = road->GetLength(offset);
        // Measured lengths carry rounding: a distance at a joint (within the game's float
        // tolerance) belongs to the next piece.
        const bool reachesEnd = remaining >= length * (1.0f - 0.000001f);
        if (!reachesEnd || i + 1 == count) break;
        remaining = std::max(remaining - length, 0.0f);
    }
    // Past the end, the last piece still holds the surplus: 40 on pieces of 10 and 20 leaves 30,
    // cut to 20 here.
    pointRoadDistance = pointRoad ? std::min(remaining, length) : 0.0f;
}

void RoadManager::GetStartEndDistanceForRoad(const RoadBase* road, float& startDistance, float& endDistance) const {
    float sum = 0.0f;
    for (const engine::Ref<RoadBase>& ref : _roads) {
        const RoadBase* piece = ref.get();
        if (!piece) continue;
        const float length = piece->GetLength(0.0f);
        if (piece == road) {
            startDistance = sum;
            endDistance = sum + length;
            return;
        }
        sum += length;
    }
    startDistance = 0.0f;
    endDistance = 0.0f;
}

RoadManager::LevelSample RoadManager::GetClosestLevelSample(const glm::vec3& samplePoint) const {
    LevelSample best;
    float bestDistanceSquared = 0.0f;
    float sumBefore = 0.0f;
    for (const engine::Ref<RoadBase>& ref : _roads) {
        RoadBase* road = ref.get();
        if (!road) continue;
        const RoadPoint point = road->GetClosestPoint(samplePoint);
        const glm::vec3 delta = point.Position - samplePoint;
        const float distanceSquared = glm::dot(delta, delta);
        // The comparison is strict, so on a tie, as at a joint, the earlier piece wins, whereas
        // GetRoadPoint gives a joint to the later one.
        if (!best.Road || distanceSquared < bestDistanceSquared) {
            bestDistanceSquared = distanceSquared;
            best = {sumBefore + point.SplineDistance, road, point.SplineDistance, 0.0f, point};
        }
        sumBefore += road->GetLength(0.0f);
    }
    return best;
}

float RoadManager::NetRoadDistance(const RoadPoint& roadPoint) const {
    float sum = 0.0f;
    for (const engine::Ref<RoadBase>& ref : _roads) {
        const RoadBase* road = ref.get();
        if (!road) continue;
        // A point 4 along the second piece, after a first one of 10, answers 14.
        if (road == roadPoint.Road) return sum + roadPoint.SplineDistance;
        sum += road->GetLength(0.0f);
    }
    return sum;
}

void RoadManager::Road_OnRoadRebuilt() {
    PositionRoads();
    // The old total has to be saved before the new measurement overwrites it, as listeners get
    // both.
    _previousTotalRoadLength = _totalRoadLength;
    _totalRoadLength = CalculateTotalRoadLength();
    OnRoadRebuilt.Raise(_previousTotalRoadLength, _totalRoadLength);
}
