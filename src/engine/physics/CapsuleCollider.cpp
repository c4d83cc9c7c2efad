/*
 * Keeps a capsule's local measurements and hands them to a ShapeBuilder on request; each setter
 * stores its value before calling ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeBuilder.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(0.0f, height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(ShapeBuilder& builder) const {
    // The cast passes the axis as 0, 1 or 2, so Direction's numeric values matter here.
    builder.Capsule(_center, _radius, _height, static_cast<int>(_direction));
}

}  // namespace engine
