#pragma once
// A sphere of `radius` around `center` (local units). Under non-uniform scale the largest scale
// component applies, so the sphere stays round.

#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine {

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return _radius; }
    // Negative radii are taken as 0.
    void SetRadius(float radius);

private:
    void DescribeShape(ShapeBuilder& builder) const override;

    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace engine
