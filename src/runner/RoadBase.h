#pragma once
// One piece of a level's road. The road manager lays the pieces end to end and addresses them
// by road distance; a piece answers for places on itself by its own distance from its start
// and a lateral offset (−1 the left edge, +1 the right edge).
//
// Ordinary pieces are GenericSplineRoads. The pre-ending road and the ending area are pieces
// too; they tell the road manager what they are through Role(), and the ending area runs the
// level's ending show through StartEndingAnimation().

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "runner/RoadPoint.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>
#include <vector>

class IAimable;

class RoadBase : public engine::Component {
public:
    using RoadPoint = ::RoadPoint;

    enum class RoadRole { Ordinary, PreEnding, Ending };

    // Runs OnInitialize(), then counts as initialised.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    RoadBase* GetNextRoad() const { return _nextRoad.get(); }
    void SetNextRoad(RoadBase* road) { _nextRoad.Reset(road); }

    // After the piece changed its shape or length: OnRoadRebuild(), then OnRoadRebuilt.
    void RoadRebuild();
    // The road distance of the whole sequence at a point of this piece, from the callback the
    // road manager installed; nothing without one.
    std::optional<float> NetRoadDistanceRequest(const RoadPoint& roadPoint) const;

    engine::Event<> OnRoadRebuilt;
    // Installed by the road manager; cleared when the piece is destroyed.
    std::function<float(const RoadPoint&)> OnNetRoadDistanceRequested;

    virtual void OnInitialize() = 0;
    // The piece has just been placed where the previous one ends.
    virtual void OnRunnerLevelCreate() = 0;
    virtual RoadPoint GetEntryPoint() const = 0;
    virtual RoadPoint GetExitPoint() const = 0;
    // The place `distance` along the piece from its start, `offset` across it.
    virtual RoadPoint GetPoint(float distance, float offset) const = 0;
    // The centre-line point of the piece nearest to a world position.
    virtual RoadPoint GetClosestPoint(const glm::vec3& position) const = 0;
    virtual float GetLength(float offset) const = 0;
    virtual void OnRoadRebuild() = 0;

    // What the piece is to its level; the road manager picks the pre-ending road and the
    // ending area by it.
    virtual RoadRole Role() const { return RoadRole::Ordinary; }
    // The ending area plays its show and calls `onFinish` when it ends. A piece without a show
    // finishes at once.
    virtual void StartEndingAnimation(std::function<void()> onFinish);
    // Appends the targets standing on this piece that bullets may aim at (the pre-ending
    // blocks), alive ones only.
    virtual void CollectAimables(std::vector<IAimable*>& /*aimables*/) const {}

protected:
    void OnDestroy() override;

private:
    bool _isInitialized = false;
    engine::Ref<RoadBase> _nextRoad;
};
