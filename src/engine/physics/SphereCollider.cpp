/*
 * Stores a sphere in local units, reports each edit through ShapeChanged and describes itself to a
 * ShapeBuilder, which applies the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeBuilder.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

void SphereCollider::DescribeShape(ShapeBuilder& builder) const { builder.Sphere(_center, _radius); }

}  // namespace engine
