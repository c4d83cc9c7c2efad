/*
 * Holds a box's centre and size, calls ShapeChanged after each is set, and describes the box to a
 * shape builder.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::DescribeShape(ShapeBuilder& builder) const { builder.Box(_center, _size); }

}  // namespace engine
