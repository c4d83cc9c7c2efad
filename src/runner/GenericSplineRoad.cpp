/*
 * Turns authored control points into a spline, a drawn strip with kerbs, a collider and answers to
 * road queries. Awake() only hands the points to the path; RefreshMesh() has to run before the
 * mesh and the entry and exit points exist. Distance queries go through a small cache of samples,
 * and both they and closest-point queries end in PointFromSample(), which applies the piece's
 * current transform. The entry and exit points are instead stored in world space, so a piece that
 * has been moved needs another RefreshMesh().
 */
#include "runner/GenericSplineRoad.h"

#include "engine/core/BitsOf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/RoadMeshBuilder.h"
#include "engine/spline/SplineGround.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The smallest positive float, so comparing against it amounts to asking whether a length is above
// zero without naming a tolerance.
constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();
// Faint lines: a few hundredths of a lane wide.
constexpr float LaneStripeWidth = 0.04f;
// Rows of the road's collision strip per world unit (one every four units).
constexpr float CollisionSamplesPerUnit = 0.25f;

}  // namespace

void GenericSplineRoad::Describe(engine::TypeDescriptor<GenericSplineRoad>& d) {
    d.Field("points", &GenericSplineRoad::points).Required();
    d.Field("laneCount", &GenericSplineRoad::laneCount).Range(1, 8);
    d.Field("surfaceColor", &GenericSplineRoad::surfaceColor);
    d.Field("laneStripeColor", &GenericSplineRoad::laneStripeColor);
    d.Field("edgeColor", &GenericSplineRoad::edgeColor);
}

void GenericSplineRoad::Awake() {
    // A short list is only reported; the points still go to the path, and the code below has to
    // cope with a path that yields no geometry.
    if (points.size() < 2) {
        engine::Log::Warning("road piece \"{}\" has {} points; a road needs at least two", gameObject().name(),
                             points.size());
    }
    std::vector<engine::SplinePoint> splinePoints;
    splinePoints.reserve(points.size());
    for (const RoadControlPoint& point : points) splinePoints.push_back({point.position, point.width, {0, 1, 0}});
    _roadSpline.SetPoints(std::move(splinePoints));
}

void GenericSplineRoad::RefreshMesh() {
    // The path comes first, because the mesh, the length and both end samples are all read from
    // it.
    _roadSpline.Rebuild();
    BuildRoadMesh();
    _roadDistance = _roadSpline.CalculateLength(0.0, 1.0);
    const float minOffset = -1.0f;
    const float maxOffset = 1.0f;
    const engine::SplineSample start = _roadSpline.Evaluate(0.0);
    const engine::SplineSample end = _roadSpline.Evaluate(1.0);
    const engine::Transform& frame = transform();
    // The entry is distance 0 at percent 0, the exit the full length at percent 1. Both are moved
    // from the piece's frame into the world here, once per refresh.
    _entryPoint = RoadPoint(this, 0.0f, 0.0, frame.TransformPoint(start.position),
                            frame.TransformDirection(start.forward), start.size, minOffset, maxOffset);
    _exitPoint = RoadPoint(this, _roadDistance, 1.0, frame.TransformPoint(end.position),
                           frame.TransformDirection(end.forward), end.size, minOffset, maxOffset);
}

float GenericSplineRoad::GetLength(float /*offset*/) const {
    // A measured length is reused. Zero fails the test, so a piece asked before its first refresh
    // measures itself now, and one without length measures again on each call.
    if (_roadDistance > SmallestFloat) return _roadDistance;
    _roadDistance = _roadSpline.CalculateLength(0.0, 1.0);
    return _roadDistance;
}

RoadPoint GenericSplineRoad::GetPoint(float distance, float offset) const {
    // Only the sample is clamped to the path, not the distance reported: on a road 40 long, asking
    // for 45 gives the position at the end in a point that still says 45.
    if (GetLength(offset) <= SmallestFloat) return _entryPoint;
    return PointFromSample(SampleAt(distance), distance, offset);
}

const engine::SplineSample& GenericSplineRoad::SampleAt(float distance) const {
    // By the distance's bits: the same bits give the same sample, whatever -0 or NaN do.
    const auto bits = engine::BitsOf<std::uint32_t>(distance);
    // The shape is part of the key, so a sample taken before the path changed is not returned for
    // the same distance afterwards.
    const std::uint64_t shape = _roadSpline.shapeId();
    for (const RecentSample& recent : _recentSamples) {
        if (recent.kept && recent.shape == shape && recent.distanceBits == bits) return recent.sample;
    }
    // The two slots are overwritten in turn, and a hit does not change the turn: asking for 10,
    // 12, 10, 14 puts 14 over 10. The returned reference points into a slot, so use it before
    // asking for further distances.
    RecentSample& slot = _recentSamples[_nextRecentSample];
    _nextRecentSample = (_nextRecentSample + 1) % _recentSamples.size();
    const double percent = std::clamp(_roadSpline.Travel(0.0, distance), 0.0, 1.0);
    slot = {true, shape, bits, _roadSpline.Evaluate(percent)};
    return slot.sample;
}

// The search runs in the piece's own frame. The answer lies on the centre line, offset 0, however
// far to the side the position is.
RoadPoint GenericSplineRoad::GetClosestPoint(const glm::vec3& position) const {
    const engine::SplineSample sample = _roadSpline.Project(transform().InverseTransformPoint(position));
    return PointFromSample(sample, _roadSpline.CalculateLength(0.0, sample.percent), 0.0f);
}

// Takes only the new length; the mesh, the collider and the stored end points stay as they were
// until RefreshMesh().
void GenericSplineRoad::OnRoadRebuild() { _roadDistance = _roadSpline.CalculateLength(0.0, 1.0); }

RoadPoint GenericSplineRoad::PointFromSample(const engine::SplineSample& sample, float distance, float offset) const {
    // The cached world matrix serves both the point and the direction: this runs for every road
    // query of the frame.
    const glm::mat4& world = transform().localToWorldMatrix();
    // Offset is in half widths: on a road 6 wide, -1 moves 3 units against the right vector and
    // 0.5 moves 1.5 along it. It is not clamped, so larger values land off the road.
    const glm::vec3 local = sample.position + sample.right * (offset * sample.size * 0.5f);
    const glm::vec3 position(world * glm::vec4(local, 1.0f));
    // The 3x3 part leaves out the translation, which must not affect a direction, and normalising
    // removes any scale of the piece.
    const glm::vec3 forward = glm::normalize(glm::mat3(world) * sample.forward);
    return RoadPoint(const_cast<GenericSplineRoad*>(this), distance, sample.percent, position, forward, sample.size,
                     -1.0f, 1.0f);
}

// Creates the child on first use and returns the same one later, so repeated refreshes update it
// instead of piling up objects.
engine::GameObject& GenericSplineRoad::MeshObject(engine::Ref<engine::GameObject>& object, const char* name) {
    if (!object) object.Reset(&scene().CreateGameObject(name, &transform()));
    return *object;
}

void GenericSplineRoad::BuildRoadMesh() {
    std::shared_ptr<const engine::Mesh> surface = engine::Meshes::Road(_roadSpline);

    engine::GameObject& surfaceObject = MeshObject(_roadSplineMesh, "RoadSurface");
    auto* surfaceRenderer = surfaceObject.GetComponent<engine::MeshRenderer>();
    // The material is built only with the renderer, so colours or a lane count changed later do
    // not reach a road already drawn. The mesh is replaced on every refresh.
    if (!surfaceRenderer) {
        auto material = engine::Material::Create(surfaceColor, "RoadSurface");
        material->pattern = engine::Material::Pattern::Stripes;
        material->secondaryColor = laneStripeColor;
        material->textureScale = {static_cast<float>(laneCount), 0.0f};
        material->patternWidth = LaneStripeWidth;
        surfaceRenderer = &surfaceObject.AddComponent<engine::MeshRenderer>(nullptr, std::move(material));
    }
    surfaceRenderer->mesh = surface;

    // The runner stands on the strip itself; the kerbs need no collider since steering never
    // takes the runner's body over an edge. The runner walks on the path's own surface, known
    // in closed form; the collider's strip is for what else meets the road (falling debris,
    // rays), so a row every few units follows the road closely enough.
    engine::RoadMeshBuilder::Settings collision;
    collision.samplesPerUnit = CollisionSamplesPerUnit;
    const engine::MeshData floor = engine::RoadMeshBuilder(collision).Build(_roadSpline);
    auto* collider = surfaceObject.GetComponent<engine::MeshCollider>();
    if (!collider) collider = &surfaceObject.AddComponent<engine::MeshCollider>();
    collider->SetMesh(floor.positions, floor.indices);
    // Made anew with each refresh so that the surface the runner walks on follows the rebuilt
    // path.
    collider->SetGroundSurface(std::make_shared<engine::SplineGround>(_roadSpline));
    // A path that gives no triangles turns the collider off; a later refresh that gives some turns
    // it on again.
    collider->SetEnabled(!floor.indices.empty());

    engine::GameObject& edgeObject = MeshObject(_roadEdgeMesh, "RoadEdges");
    auto* edgeRenderer = edgeObject.GetComponent<engine::MeshRenderer>();
    if (!edgeRenderer) {
        edgeRenderer = &edgeObject.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Create(edgeColor, "RoadEdges"));
    }
    edgeRenderer->mesh = engine::Meshes::RoadEdges(_roadSpline, {});
}
