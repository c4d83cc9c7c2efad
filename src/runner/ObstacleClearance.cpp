/*
 * Separates a body circle from an obstacle by working along two flat directions, ahead and right.
 * The collider is reduced to a centre and three half axes, which are projected on both directions,
 * and a push needs an overlap on both. The shortest of the back, right and left moves is then
 * returned; the caller has to apply it.
 */
#include "runner/ObstacleClearance.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <array>
#include <cmath>

namespace {

struct FlatBox {
    glm::vec3 centre{0.0f};
    std::array<glm::vec3, 3> halfAxes{};  // world vectors from the centre to three faces

    // Half the box's extent along the unit direction `u`.
    float ExtentAlong(const glm::vec3& u) const {
        // Absolute values add up the reach of each axis whichever way it points: a square with
        // half sides of 0.5, turned 45 degrees, reaches about 0.71.
        return std::abs(glm::dot(halfAxes[0], u)) + std::abs(glm::dot(halfAxes[1], u)) +
               std::abs(glm::dot(halfAxes[2], u));
    }
};

FlatBox BoxOf(const engine::Collider& collider) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const engine::Transform& t = box->transform();
        const glm::vec3 half = box->size() * 0.5f;
        return {t.TransformPoint(box->center()),
                {t.TransformVector({half.x, 0.0f, 0.0f}), t.TransformVector({0.0f, half.y, 0.0f}),
                 t.TransformVector({0.0f, 0.0f, half.z})}};
    }
    const engine::Bounds bounds = collider.bounds();
    return {bounds.center,
            {glm::vec3(bounds.extents.x, 0.0f, 0.0f), glm::vec3(0.0f, bounds.extents.y, 0.0f),
             glm::vec3(0.0f, 0.0f, bounds.extents.z)}};
}

}  // namespace

glm::vec3 ObstacleClearance::Push(const engine::Collider& obstacle, const glm::vec3& feet, const glm::vec3& forward,
                                  float radius) {
    glm::vec3 ahead(forward.x, 0.0f, forward.z);
    // A forward that is zero or vertical leaves no road direction to normalize, so there is no
    // push.
    if (glm::dot(ahead, ahead) <= 1e-8f) return glm::vec3(0.0f);
    ahead = glm::normalize(ahead);
    const glm::vec3 right(ahead.z, 0.0f, -ahead.x);  // world up × ahead

    const FlatBox box = BoxOf(obstacle);
    const glm::vec3 toBox = box.centre - feet;
    const float along = glm::dot(toBox, ahead);
    const float across = glm::dot(toBox, right);
    const float depth = box.ExtentAlong(ahead);
    const float width = box.ExtentAlong(right);
    const bool overlapsAlong = along - depth < radius && along + depth > -radius;
    const bool overlapsAcross = std::abs(across) < width + radius;
    if (!overlapsAlong || !overlapsAcross) return glm::vec3(0.0f);

    // With radius 0.4 and the near face 0.3 ahead, back is 0.4 + 0.02 - 0.3 = 0.12.
    const float back = radius + Margin - (along - depth);
    const float toRight = across + width + radius + Margin;  // the body's left side past the box's right face
    const float toLeft = across - width - radius - Margin;   // negative: a move to the left
    // On equal lengths the move back wins over a sidestep.
    if (back <= std::abs(toRight) && back <= std::abs(toLeft)) return -ahead * back;
    return right * (std::abs(toRight) < std::abs(toLeft) ? toRight : toLeft);
}
