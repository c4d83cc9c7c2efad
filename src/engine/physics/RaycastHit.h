#pragma once
// What a ray cast found: the closest collider along the ray and where it was struck.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    // Unit surface normal at the point, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    // From the ray's origin to the point.
    float distance = 0.0f;
};

}  // namespace engine
