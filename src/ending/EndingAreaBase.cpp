/*
 * Provides a straight stretch of road between two markers, with its geometry, its visuals and the
 * frame for a closing show. Positions are read from the markers, while length and direction are
 * cached until OnRunnerLevelCreate clears them after the piece is placed. BuildVisuals works in
 * local space and asks CarpetWidthAt for the carpet's shape. StartEndingAnimation stores the
 * callback and hands over to the subclass hook, and the show is closed by a call to
 * EndingAnimationFinished.
 */
#include "ending/EndingAreaBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/SplineGround.h"
#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
// The carpet lies just above the slab so the two never fight for the same pixels.
constexpr float CarpetLift = 0.02f;
constexpr float FloorThickness = 0.5f;
// A narrowing carpet is drawn in this many steps; it is straight, so few suffice.
constexpr int CarpetSteps = 8;

}  // namespace

void EndingAreaBase::Describe(engine::TypeDescriptor<EndingAreaBase>& d) {
    d.Field("movementStartPoint", &EndingAreaBase::movementStartPoint).Required();
    d.Field("movementFinishPoint", &EndingAreaBase::movementFinishPoint).Required();
    d.Field("roadWidth", &EndingAreaBase::roadWidth).Range(0.5, 100);
    d.Field("surfaceColor", &EndingAreaBase::surfaceColor);
    d.Field("edgeColor", &EndingAreaBase::edgeColor);
    d.Field("carpetColor", &EndingAreaBase::carpetColor);
    d.Field("runOutLength", &EndingAreaBase::runOutLength).Range(0, 1000);
}

glm::vec3 EndingAreaBase::StartPosition() const {
    const engine::GameObject* start = movementStartPoint.get();
    return start ? start->transform().position() : transform().position();
}

// With no finish marker the area shrinks to its start: the length is 0, and the code that divides
// by it tests for that.
glm::vec3 EndingAreaBase::FinishPosition() const {
    const engine::GameObject* finish = movementFinishPoint.get();
    return finish ? finish->transform().position() : StartPosition();
}

float EndingAreaBase::TotalDistance() const {
    // Zero stands for not yet measured, so an area without length is measured on each call.
    if (_totalDistance == 0.0f) _totalDistance = glm::distance(StartPosition(), FinishPosition());
    return _totalDistance;
}

glm::vec3 EndingAreaBase::RoadDirection() const {
    if (_roadDirection == glm::vec3(0.0f)) {
        const glm::vec3 delta = FinishPosition() - StartPosition();
        const float length = glm::length(delta);
        // Markers that coincide give a zero direction instead of a division by zero.
        _roadDirection = length > 1e-5f ? delta / length : glm::vec3(0.0f);
    }
    return _roadDirection;
}

// For a road along +Z this is +X. On a slope the vector is shorter than 1, since the cross product
// keeps just the horizontal part of the direction.
glm::vec3 EndingAreaBase::RoadRight() const { return glm::cross(WorldUp, RoadDirection()); }

// Measured from the markers on each call, so it does not depend on the cache being cleared.
float EndingAreaBase::GetLength(float /*offset*/) const { return glm::distance(StartPosition(), FinishPosition()); }

RoadPoint EndingAreaBase::GetEntryPoint() const {
    return RoadPoint(const_cast<EndingAreaBase*>(this), 0.0f, 0.0, StartPosition(), RoadDirection(), roadWidth, -1.0f, 1.0f);
}

// With length 20, distance 5 gives t 0.25. Distance 25 stops at the finish with t 1, yet the
// returned point still carries 25.
RoadPoint EndingAreaBase::GetPoint(float distance, float /*offset*/) const {
    const float total = TotalDistance();
    const float t = total > 0.0f ? std::clamp(distance / total, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 position = StartPosition() + (FinishPosition() - StartPosition()) * t;
    return RoadPoint(const_cast<EndingAreaBase*>(this), distance, t, position, RoadDirection(), roadWidth, -1.0f, 1.0f);
}

void EndingAreaBase::OnInitialize() { BuildVisuals(); }

void EndingAreaBase::OnRunnerLevelCreate() {
    // The piece has just been put in place: where its markers stand has changed.
    _totalDistance = 0.0f;
    _roadDirection = glm::vec3(0.0f);
}

void EndingAreaBase::StartEndingAnimation(std::function<void()> onFinish) {
    _isEndingAnimationActive = true;
    _endingAnimationFinishCallback = std::move(onFinish);
    OnEndingAnimationStarted();
}

void EndingAreaBase::EndingAnimationFinished() {
    // Taken first: the action may start the next show.
    std::function<void()> finish = std::move(_endingAnimationFinishCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // the old action might run again.
    _endingAnimationFinishCallback = nullptr;
    if (finish) finish();
    // The caller's own action comes before the event, so listeners find its effects already in
    // place.
    OnEndingAnimationFinished.Raise();
    _isEndingAnimationActive = false;
}

void EndingAreaBase::OnDestroy() {
    OnEndingAnimationFinished.Clear();
    RoadBase::OnDestroy();
}

engine::GameObject& EndingAreaBase::Child(engine::Ref<engine::GameObject>& object, const char* name) {
    // The object is created on first use; while the Ref stays valid, later calls return the same
    // one.
    if (!object) object.Reset(&scene().CreateGameObject(name, &transform()));
    return *object;
}

void EndingAreaBase::BuildVisuals() {
    // Built in the piece's own frame, so the visuals follow the piece wherever it is laid.
    const glm::vec3 start = transform().InverseTransformPoint(StartPosition());
    const glm::vec3 finish = transform().InverseTransformPoint(FinishPosition());
    const float length = glm::distance(start, finish);
    // Written as a negation so that a NaN length is refused too, before it is used as a divisor.
    if (!(length > 1e-5f)) return;

    const glm::vec3 direction = (finish - start) / length;
    // The slab runs on past the finish but the carpet does not: with length 10 and a run-out of 5,
    // the slab is 15 long and the carpet 10.
    const glm::vec3 end = finish + direction * runOutLength;
    const engine::SplinePath slab({{start, roadWidth, WorldUp}, {end, roadWidth, WorldUp}});
    engine::GameObject& surface = Child(_surface, "AreaSurface");
    surface.AddComponent<engine::MeshRenderer>(engine::Meshes::Road(slab), engine::Material::Create(surfaceColor, "AreaSurface"));
    engine::GameObject& edges = Child(_edges, "AreaEdges");
    edges.AddComponent<engine::MeshRenderer>(engine::Meshes::RoadEdges(slab, {}), engine::Material::Create(edgeColor, "AreaEdges"));

    std::vector<engine::SplinePoint> carpetPoints;
    // Both ends are included, so 8 steps make 9 points, from t 0 at the start to t 1 at the
    // finish.
    for (int i = 0; i <= CarpetSteps; ++i) {
        const float t = static_cast<float>(i) / CarpetSteps;
        carpetPoints.push_back({start + (finish - start) * t + WorldUp * CarpetLift, roadWidth * CarpetWidthAt(t), WorldUp});
    }
    engine::GameObject& carpet = Child(_carpet, "AreaCarpet");
    carpet.AddComponent<engine::MeshRenderer>(engine::Meshes::Road(engine::SplinePath(std::move(carpetPoints))),
                                              engine::Material::Create(carpetColor, "AreaCarpet"));

    // The runner walks on a plain floor under the slab, whose top is the slab itself.
    auto& floor = surface.AddComponent<engine::BoxCollider>();
    floor.SetGroundSurface(std::make_shared<engine::SplineGround>(slab));
    // Lowered by half its thickness, 0.25, so that the top face of the box is level with the slab.
    floor.SetCenter((start + end) * 0.5f - WorldUp * (FloorThickness * 0.5f));
    // The box lies along the piece's axes, and the absolute values keep its size positive when the
    // road runs towards a negative axis. For direction -Z, length 10, run-out 5 and width 4, the
    // size is (4, 0.5, 15).
    floor.SetSize(glm::abs(direction) * (length + runOutLength) + glm::abs(glm::cross(WorldUp, direction)) * roadWidth +
                  WorldUp * FloorThickness);
}
