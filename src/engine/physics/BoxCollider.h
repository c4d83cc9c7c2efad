#pragma once
// A box: `size` along the object's local axes, centred on `center` (local units).

#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return _size; }
    // Negative components are taken as their magnitude.
    void SetSize(const glm::vec3& size);

private:
    void DescribeShape(ShapeBuilder& builder) const override;

    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
