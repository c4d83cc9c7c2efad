#pragma once
// A capsule around `center` along one local axis: `height` is the whole length including both
// caps (a height below 2 × radius gives a sphere). Scale stretches the length by the axis' scale
// component and the radius by the larger of the other two.

#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return _radius; }
    // Negative values are taken as 0.
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);

private:
    void DescribeShape(ShapeBuilder& builder) const override;

    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Direction::Y;
};

}  // namespace engine
