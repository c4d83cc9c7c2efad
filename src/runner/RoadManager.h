#pragma once
// The level's road: the road pieces on the manager's direct children, in child order, laid end
// to end. Everything else addresses the road by one number, the road distance (world units
// from the start of the first piece), plus a lateral offset in [−1, 1]; the manager turns that
// into a piece and a place on it.
//
// Our levels are written by hand, so when the level initialises the manager lays the pieces
// out itself: each piece starts where the previous one ends, turned to its exit direction.
// A piece that changes its length later (the pre-ending road) raises its OnRoadRebuilt; the
// manager lays everything out again and raises its own OnRoadRebuilt with the old and new
// totals.
//
// An empty road answers every point query with the "no road" point and every range with 0.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RoadBase.h"
#include "runner/RoadPoint.h"
#include "runner/RunnerLevelManagerBase.h"

#include <glm/glm.hpp>

#include <vector>

class GenericSplineRoad;

class RoadManager : public RunnerLevelManagerBase {
public:
    // The nearest place of the whole road to a world position.
    struct LevelSample {
        float TotalDistance = 0.0f;  // road distance over the whole sequence
        RoadBase* Road = nullptr;
        float Distance = 0.0f;  // distance on that piece
        float Offset = 0.0f;
        RoadPoint Point;
    };

    // The main query. A negative distance answers as its absolute value; past the end of the
    // road, the end of the last piece.
    RoadPoint GetRoadPoint(float distance, float offset) const;
    // The same walk (a negative distance counts as 0), answering with the piece (null without
    // pieces), the distance on it and the offset as given.
    void GetRoadPoint(float distance, float offset, RoadBase*& pointRoad, float& pointRoadDistance,
                      float& pointRoadOffset) const;
    // Where a piece begins and ends in road distance; 0 and 0 for a piece not in the sequence.
    void GetStartEndDistanceForRoad(const RoadBase* road, float& startDistance, float& endDistance) const;
    LevelSample GetClosestLevelSample(const glm::vec3& samplePoint) const;

    // The sum of all piece lengths, measured once and kept.
    float TotalRoadLength() const;
    float CalculateTotalRoadLength() const;
    // Places each piece where the previous one ends and lets it rebuild itself there.
    void PositionRoads();
    // Collects the pieces from the direct children, in order. The first pre-ending road and
    // ending area found are kept for good.
    void GetRoadsFromTransform();

    const std::vector<engine::Ref<RoadBase>>& Roads() const { return _roads; }
    GenericSplineRoad* PreEndingRoad() const;
    RoadBase* EndingRoad() const { return _endingRoad.get(); }

    // (previousTotalRoadLength, currentTotalRoadLength)
    engine::Event<float, float> OnRoadRebuilt;

    static void Describe(engine::TypeDescriptor<RoadManager>& /*d*/) {}

protected:
    void OnInitialize() override;
    void OnActiveStateChanged(bool /*isActive*/) override {}
    void OnLevelRefresh(RunnerLevel& runnerLevel) override;
    void OnDestroy() override;

private:
    // The road distance of a point of one of the pieces; the total length for a piece that
    // is not in the sequence.
    float NetRoadDistance(const RoadPoint& roadPoint) const;
    void Road_OnRoadRebuilt();

    std::vector<engine::Ref<RoadBase>> _roads;
    engine::Ref<RoadBase> _preEndingRoad;
    engine::Ref<RoadBase> _endingRoad;
    float _previousTotalRoadLength = 0.0f;
    mutable float _totalRoadLength = 0.0f;
};
