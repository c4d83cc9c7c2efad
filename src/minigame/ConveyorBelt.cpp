/*
 * Lays a path back from the belt's own object, draws the belt along it and carries chips down it
 * to its start. Initialize creates the renderers without a mesh, so it has to run before
 * SetLength, which rebuilds the path and then gives both renderers meshes made from it.
 * CollectItem uses that same path to find the point nearest a chip and to place the chip on every
 * frame of its slide. Update scrolls the textures at the configured speed that also moves the
 * chips, so slats and chips travel together.
 */
#include "minigame/ConveyorBelt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/tween/Tweens.h"
#include "game/GameConfigs.h"
#include "minigame/MiniGameChipItem.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One path point every few units keeps the belt on the road's curves.
constexpr float PathStep = 2.0f;
constexpr float RiseHeight = 1.5f;
constexpr float RiseDuration = 0.5f;
// Settling onto the belt: across to it and turned flat, then down onto it.
constexpr float SettleDuration = 0.5f;
constexpr float DropDuration = 0.25f;
// A chip lying flat rests this far above the belt's surface.
constexpr float RestHeight = 0.2f;
// Flat on its back, top towards the station.
constexpr glm::vec3 LyingFlat{90.0f, 0.0f, 0.0f};

// Falls back to default-built settings when no GameConfigs instance exists. The fallback is a
// static local, so the returned reference stays valid after the call.
const GameConfigs& Configs() {
    static const GameConfigs defaults;
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? *configs : defaults;
}

}  // namespace

// The range for uvScale starts above zero because Initialize and Update both divide by it.
void ConveyorBelt::Describe(engine::TypeDescriptor<ConveyorBelt>& d) {
    d.Field("beltWidth", &ConveyorBelt::beltWidth).Range(0.05, 20);
    d.Field("uvScale", &ConveyorBelt::uvScale).Range(0.01, 1000);
    d.Field("surfaceMaterial", &ConveyorBelt::surfaceMaterial);
    d.Field("frameColor", &ConveyorBelt::frameColor);
}

// Runs once; later calls return at the guard, so a speed changed in the configuration afterwards
// is not picked up here.
void ConveyorBelt::Initialize() {
    if (_isInitialized) return;
    _slideSpeed = Configs().ConveyorBeltSlideSpeed;
    _slidingMaterials[0] = surfaceMaterial.Create();
    _slidingMaterials[0]->name = "ConveyorBeltSurface";
    // Slats every uvScale units along the belt (the strip's v runs in world units).
    _slidingMaterials[0]->textureScale.y = 1.0f / uvScale;
    _slidingMaterials[1] = engine::Material::Create(frameColor, "ConveyorBeltFrame");
    const char* names[2] = {"BeltSurface", "BeltFrame"};
    engine::Ref<engine::MeshRenderer>* meshes[2] = {&_beltMesh, &_frameMesh};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& object = scene().CreateGameObject(names[i], &transform());
        object.SetLayer(gameObject().layer());
        // The mesh is null at this point: BuildMeshes supplies it when SetLength is called.
        meshes[i]->Reset(&object.AddComponent<engine::MeshRenderer>(nullptr, _slidingMaterials[i]));
    }
    _isInitialized = true;
}

// A negative length counts as zero. The path has to be rebuilt before the meshes, which are
// generated from it.
void ConveyorBelt::SetLength(float beltLength) {
    _length = std::max(beltLength, 0.0f);
    BuildPath();
    BuildMeshes();
}

void ConveyorBelt::BuildPath() {
    std::vector<engine::SplinePoint> points;
    const engine::Transform& frame = transform();
    const glm::vec3 up = frame.InverseTransformDirection({0.0f, 1.0f, 0.0f});
    // The level is looked up through the object's parents, so a belt placed outside a RunnerLevel
    // takes the straight layout below.
    RunnerLevel* level = gameObject().GetComponentInParent<RunnerLevel>();
    const RoadManager* roads = level ? level->roadManager() : nullptr;
    if (roads && !roads->Roads().empty()) {
        // Keep the belt's place beside the road (its sideways distance and height) all the way
        // back, whatever the road's width does.
        const RoadManager::LevelSample here = roads->GetClosestLevelSample(frame.position());
        const glm::vec3 fromCentre = frame.position() - here.Point.Position;
        // Example: a belt standing 6 units to the right of the road's centre and 1 unit above it
        // gives across = 6 and height = 1, and each path point repeats those two offsets from its
        // own road point.
        const float across = glm::dot(fromCentre, here.Point.Right);
        const float height = fromCentre.y;
        // Rounding up keeps the spacing at or below PathStep: a length of 15 gives ceil(7.5) = 8
        // steps of 1.875 units, hence 9 points. At least one step is made, so a zero length still
        // yields two points and the division by steps below is valid.
        const int steps = std::max(1, static_cast<int>(std::ceil(_length / PathStep)));
        for (int i = 0; i <= steps; ++i) {
            // Walks back from the belt's place on the road and stops at the road's beginning. With
            // the belt at distance 10 and a length of 15 in 8 steps, points 6 to 8 all land on
            // distance 0, so the path ends up shorter than _length.
            const float distance = std::max(here.TotalDistance - _length * static_cast<float>(i) / steps, 0.0f);
            const RoadPoint point = roads->GetRoadPoint(distance, 0.0f);
            const glm::vec3 world = point.Position + point.Right * across + glm::vec3(0.0f, height, 0.0f);
            // Points are stored in the belt's own frame because the two mesh objects are its
            // children; anything that samples the path must convert to world space.
            points.push_back({frame.InverseTransformPoint(world), beltWidth, up});
        }
    } else {
        points.push_back({{0.0f, 0.0f, 0.0f}, beltWidth, up});
        points.push_back({{0.0f, 0.0f, -_length}, beltWidth, up});
    }
    _splineComputer.SetPoints(std::move(points));
    _splineComputer.Rebuild();
}

void ConveyorBelt::BuildMeshes() {
    if (engine::MeshRenderer* surface = _beltMesh.get()) surface->mesh = engine::Meshes::Road(_splineComputer);
    if (engine::MeshRenderer* sides = _frameMesh.get()) {
        engine::Meshes::EdgeSettings edges;
        edges.width = 0.15f;
        edges.height = 0.12f;
        edges.depth = 0.35f;
        sides->mesh = engine::Meshes::RoadEdges(_splineComputer, edges);
    }
}

void ConveyorBelt::Update() {
    // Written as a negated comparison so that a NaN uvScale is turned away along with zero and
    // negative values.
    if (!_isInitialized || !(uvScale > 0.0f)) return;
    // The strip's v grows away from the start, so the slats move towards it as v's offset grows.
    const float step = _slideSpeed / uvScale * engine::Time::deltaTime();
    for (const std::shared_ptr<engine::Material>& material : _slidingMaterials) {
        if (material) material->textureOffset.y = std::fmod(material->textureOffset.y + step, 1.0f);
    }
}

// Builds one sequence: rise, slide with settling, then the report. From 30 units along at speed 20
// the slide takes 1.5 s, so the report comes 2 s after the start. The callbacks hold Refs and
// check them, since belt or chip may be destroyed meanwhile.
void ConveyorBelt::CollectItem(MiniGameChipItem& item) {
    engine::Transform& chip = item.transform();
    const engine::Transform& frame = transform();
    const engine::SplineSample nearest = _splineComputer.Project(frame.InverseTransformPoint(chip.position()));
    const float startDistance = _splineComputer.PercentToDistance(nearest.percent);
    const float beltHeight = frame.TransformPoint(nearest.position).y;
    // A zero or negative speed would leave the chip without an arrival time, so it then slides at
    // 1 unit per second.
    const float speed = _slideSpeed > 0.0f ? _slideSpeed : 1.0f;
    // The slide lasts at least as long as the settling. From 4 units away at speed 20 the chip
    // reaches the start after 0.2 s, then stays at distance 0 until the 0.5 s are over.
    const float slideDuration = std::max(SettleDuration, startDistance / speed);

    engine::Ref<ConveyorBelt> belt(this);
    engine::Ref<MiniGameChipItem> carried(&item);
    // Where the chip rests at `distance` along the belt, and lying which way.
    auto restAt = [belt](float distance, glm::vec3& position, glm::quat& rotation) {
        const ConveyorBelt* self = belt.get();
        if (!self) return false;
        const engine::SplineSample s =
            self->_splineComputer.Evaluate(self->_splineComputer.DistanceToPercent(distance));
        const engine::Transform& t = self->transform();
        position = t.TransformPoint(s.position) + glm::vec3(0.0f, RestHeight, 0.0f);
        // The path's forward points away from the start, so it is negated to face the chip along
        // its direction of travel before it is laid flat.
        rotation = engine::Transform::LookRotation(t.TransformDirection(-s.forward)) * engine::Transform::EulerToQuat(LyingFlat);
        return true;
    };
    // Shared pointers let the callback that records the chip's pose after the rise pass it to the
    // slide, which captures its own copies of the pointers.
    auto lifted = std::make_shared<glm::vec3>(0.0f);
    auto liftedRotation = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);

    engine::Sequence transport = engine::Tweens::CreateSequence();
    transport.Pause();
    // The target is measured from the belt's height, not the chip's, and just the y axis moves
    // here.
    transport.Append(engine::Tweens::MoveAxis(chip, engine::Tweens::Axis::Y, beltHeight + RiseHeight, RiseDuration));
    transport.AppendCallback([carried, lifted, liftedRotation] {
        if (MiniGameChipItem* c = carried.get()) {
            *lifted = c->transform().position();
            *liftedRotation = c->transform().rotation();
        }
    });
    // Running from 0 to slideDuration over slideDuration seconds makes the tweened value the
    // elapsed time; this holds just with the linear ease set below.
    transport.Append(engine::Tweens::Float(0.0f, slideDuration, slideDuration, [=](float elapsed) {
                         MiniGameChipItem* c = carried.get();
                         glm::vec3 target;
                         glm::quat turned;
                         if (!c || !restAt(std::max(startDistance - speed * elapsed, 0.0f), target, turned)) return;
                         const float across = std::min(elapsed / SettleDuration, 1.0f);
                         const float down = std::min(elapsed / DropDuration, 1.0f);
                         // The sideways move and the drop start together but end apart: at 0.25 s
                         // the chip is halfway across and already down at resting height, and at
                         // 0.5 s it is fully on the path. That is why y is mixed separately.
                         glm::vec3 position = glm::mix(*lifted, target, across);
                         position.y = glm::mix(lifted->y, target.y, down);
                         c->transform().SetPositionAndRotation(position, glm::slerp(*liftedRotation, turned, across));
                     }).SetEase(engine::Ease::Linear));
    transport.AppendCallback([belt, carried] {
        ConveyorBelt* self = belt.get();
        MiniGameChipItem* c = carried.get();
        if (self && c) self->OnMiniGameItemTransportationCompleted.Raise(*c);
    });
    transport.SetLink(item.gameObject());
    transport.Play();
}

void ConveyorBelt::OnDestroy() {
    OnMiniGameItemTransportationCompleted.Clear();
    for (std::shared_ptr<engine::Material>& material : _slidingMaterials) material.reset();
}
