#pragma once
// The ordinary road piece: a spline path through authored points (in the piece's own frame)
// with the road drawn along it — a light strip with faint lane stripes between darker raised
// kerbs — and a collider on the strip for the runner to stand on. The path's width at a point
// is the road width there, so offset ±1 lands exactly on the edges.
//
// Lengths and end points are measured by RefreshMesh(), which the road manager runs when the
// level initialises and whenever it lays the pieces out again. A piece whose path has no
// length answers every point query with its entry point.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/spline/SplinePath.h"
#include "runner/RoadBase.h"
#include "runner/RoadControlPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

class GenericSplineRoad : public RoadBase {
public:
    // Authored: the path's points (at least two) and the look of the strip.
    std::vector<RoadControlPoint> points;
    int laneCount = 3;
    engine::Color surfaceColor{0.91f, 0.92f, 0.95f, 1.0f};
    engine::Color laneStripeColor{0.80f, 0.82f, 0.87f, 1.0f};
    engine::Color edgeColor{0.36f, 0.39f, 0.48f, 1.0f};

    // The path in the piece's frame. A piece that reshapes itself (the pre-ending road
    // stretching to its depth) edits it and then calls RoadRebuild().
    engine::SplinePath& roadSpline() { return _roadSpline; }
    const engine::SplinePath& roadSpline() const { return _roadSpline; }

    // Rebuilds the path and the road mesh with its collider now, re-measures the length and
    // takes the entry and exit points again.
    void RefreshMesh();

    void OnInitialize() override { RefreshMesh(); }
    void OnRunnerLevelCreate() override { RefreshMesh(); }
    RoadPoint GetEntryPoint() const override { return _entryPoint; }
    RoadPoint GetExitPoint() const override { return _exitPoint; }
    RoadPoint GetPoint(float distance, float offset) const override;
    RoadPoint GetClosestPoint(const glm::vec3& position) const override;
    // The offset does not change the length of a spline piece.
    float GetLength(float offset) const override;
    void OnRoadRebuild() override;

    void Awake() override;

    static void Describe(engine::TypeDescriptor<GenericSplineRoad>& d);

private:
    // The path sample `distance` along the path.
    const engine::SplineSample& SampleAt(float distance) const;
    // The world point of a path sample, `offset` across the road.
    RoadPoint PointFromSample(const engine::SplineSample& sample, float distance, float offset) const;
    void BuildRoadMesh();
    engine::GameObject& MeshObject(engine::Ref<engine::GameObject>& object, const char* name);

    engine::SplinePath _roadSpline;
    engine::Ref<engine::GameObject> _roadSplineMesh;
    engine::Ref<engine::GameObject> _roadEdgeMesh;
    RoadPoint _entryPoint;
    RoadPoint _exitPoint;
    mutable float _roadDistance = 0.0f;
    // The samples of the last distances asked for, for the path's shape then: a frame asks for
    // the same distance more than once (the runner's centre and its lane, the bot's look at the
    // road beneath it), and searching the path is most of a query's cost.
    struct RecentSample {
        bool kept = false;
        std::uint64_t shape = 0;
        std::uint32_t distanceBits = 0;
        engine::SplineSample sample;
    };
    mutable std::array<RecentSample, 2> _recentSamples;
    mutable std::size_t _nextRecentSample = 0;
};
