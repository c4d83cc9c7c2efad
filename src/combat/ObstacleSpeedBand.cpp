/*
 * Sizes a speed band from its authored length and width, gives it a material of its own and
 * scrolls that material's texture each frame. OnInitialize applies the sizes first, because the
 * texture repeat is then read from the trigger area. Update changes only the material's offset,
 * and OnDestroy takes the material off the renderer again.
 */
#include "combat/ObstacleSpeedBand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <cmath>

namespace {

constexpr float ScrollSpeed = 1.5f;  // texture lengths per second
// The strip is the engine's plane, 10 × 10 units.
constexpr float PlaneSize = 10.0f;
constexpr float TriggerHeight = 2.0f;

}  // namespace

void ObstacleSpeedBand::Describe(engine::TypeDescriptor<ObstacleSpeedBand>& d) {
    d.Field("triggerArea", &ObstacleSpeedBand::triggerArea);
    d.Field("visualRenderer", &ObstacleSpeedBand::visualRenderer);
    d.Field("forwardMaterial", &ObstacleSpeedBand::forwardMaterial);
    d.Field("backwardMaterial", &ObstacleSpeedBand::backwardMaterial);
    d.Field("slideDirection", &ObstacleSpeedBand::slideDirection);
    d.Field("length", &ObstacleSpeedBand::length).Range(0.1, 1000);
    d.Field("width", &ObstacleSpeedBand::width).Range(0.1, 100);
}

void ObstacleSpeedBand::ApplyAuthoringRule() {
    const bool backward = slideDirection == Direction::Backward;
    if (engine::MeshRenderer* visual = visualRenderer.get()) {
        engine::Transform& t = visual->transform();
        // A half turn about the vertical axis makes the same pattern run the other way.
        t.SetLocalRotation(engine::Transform::EulerToQuat({0.0f, backward ? 180.0f : 0.0f, 0.0f}));
        // Scale is relative to the plane's own size: the default 3 by 6 band gives 0.3 across and
        // 0.6 along.
        t.SetLocalScale({width / PlaneSize, 1.0f, length / PlaneSize});
    }
    if (engine::BoxCollider* area = triggerArea.get()) {
        area->SetSize({width, TriggerHeight, length});
        // Raising the centre by half the height puts the box's bottom at the local floor, so it
        // spans 0 to 2.
        area->SetCenter({0.0f, TriggerHeight * 0.5f, 0.0f});
    }
    if (RunnerLevelObjectTransform* placement = GetRunnerLevelObjectTransform()) {
        placement->objectWidth = width;
        placement->objectLength = length;
    }
}

void ObstacleSpeedBand::OnInitialize() {
    ApplyAuthoringRule();
    const MaterialSettings& look = slideDirection == Direction::Backward ? backwardMaterial : forwardMaterial;
    // Each band creates its own material, since scrolling writes to it and bands should not move
    // each other's pattern.
    _slideMaterialRuntime = look.Create();
    const float areaLength = triggerArea ? triggerArea->size().z : length;
    // A band 6 long shows 6 / 2.5 = 2.4 repeats, so the pattern keeps its scale at any length.
    _slideMaterialRuntime->textureScale.y = areaLength / UVRepeatInterval;
    if (engine::MeshRenderer* visual = visualRenderer.get()) visual->material = _slideMaterialRuntime;
}

void ObstacleSpeedBand::Update() {
    if (!IsInitialized() || !_slideMaterialRuntime) return;
    float& offset = _slideMaterialRuntime->textureOffset.y;
    // fmod keeps the offset between -1 and 0, where it stays precise however long the band runs;
    // dropping a whole texture length does not show on a repeating pattern.
    offset = std::fmod(offset - ScrollSpeed * engine::Time::deltaTime(), 1.0f);
}

void ObstacleSpeedBand::OnDestroy() {
    ObstacleBase::OnDestroy();
    // The renderer is cleared only if it still shows this band's material, so a look set by other
    // code stays.
    if (engine::MeshRenderer* visual = visualRenderer.get(); visual && visual->material == _slideMaterialRuntime) {
        visual->material.reset();
    }
    _slideMaterialRuntime.reset();
}
