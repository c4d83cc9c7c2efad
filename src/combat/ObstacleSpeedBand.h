#pragma once
// A strip on the road floor that speeds the character up (Forward) or slows it down (Backward)
// while the character stands on it; the character applies the speed itself when it enters and
// leaves the band's trigger area. The strip's pattern scrolls at 1.5 texture lengths a second
// and repeats every UVRepeatInterval road units. It takes no damage and never dies.
//
// Set-up also applies the authoring rule: the strip is sized `length` × `width`, turned to face
// its direction, the trigger area covers it, and the road placement knows its size.

#include "combat/MaterialSettings.h"
#include "combat/ObstacleBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>

namespace engine {
class BoxCollider;
class Material;
class MeshRenderer;
}  // namespace engine

class ObstacleSpeedBand : public ObstacleBase {
public:
    enum class Direction { Forward = 0, Backward = 1 };
    static constexpr float UVRepeatInterval = 2.5f;

    // Authored.
    engine::Ref<engine::BoxCollider> triggerArea;
    engine::Ref<engine::MeshRenderer> visualRenderer;
    MaterialSettings forwardMaterial;
    MaterialSettings backwardMaterial;
    Direction slideDirection = Direction::Forward;
    float length = 6.0f;
    float width = 3.0f;

    ::MovementType GetMovementType() const override { return ::MovementType::Static; }
    // The band's own copy of its look; null before set-up.
    const engine::Material* SlideMaterial() const { return _slideMaterialRuntime.get(); }

    void Update() override;

    static void Describe(engine::TypeDescriptor<ObstacleSpeedBand>& d);
    friend void DescribeEnum(engine::EnumDescriptor<Direction>& d) {
        d.Value("Forward", Direction::Forward).Value("Backward", Direction::Backward);
    }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void ApplyAuthoringRule();

    std::shared_ptr<engine::Material> _slideMaterialRuntime;
};
