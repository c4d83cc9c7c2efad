#pragma once
// The bar an enemy's health shows on: a small screen canvas of its own that floats over a point
// of the enemy (seen by the main camera), with a dark background and a filled image the
// HealthDisplayHandler drives. Built when the enemy's template is made; hidden while its point is
// behind the camera or farther than maxDistance from it (deep in the fog, a bar would float
// over nothing the player can see), and faded by the camera's near fade like the enemy's body.
// Drawn over the world, a bar would hide any world label it lies on (a road block's health, a
// gate's number, a money text): over one it fades to a ghost of GhostAlpha, so the number
// still reads through it.
//
//     HealthBar   (this: Canvas, CanvasGroup)
//       Bar       (HealthDisplayHandler)
//         Background, Fill (filled image, left to right)

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

class HealthDisplayHandler;

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class HealthBarView : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> target;
    glm::vec3 worldOffset{0.0f, 0.5f, 0.0f};
    glm::vec2 size{150.0f, 22.0f};  // canvas units
    float maxDistance = 45.0f;
    engine::Color backgroundColor{0.1f, 0.08f, 0.12f, 0.85f};
    engine::Color fillColor{0.92f, 0.2f, 0.25f, 1.0f};

    static constexpr float GhostAlpha = 0.2f;

    HealthDisplayHandler* Handler() const { return _handler.get(); }

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<HealthBarView>& d);

private:
    // Whether the bar, centred on `screen` (pixels), lies over a world label's rectangle.
    bool CoversAWorldLabel(const glm::vec3& screen, const engine::Camera& camera) const;

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::RectTransform> _bar;
    engine::Ref<HealthDisplayHandler> _handler;
};
