#pragma once
// What one side of a solid contact is told in its collision hooks: the other collider and
// where the two touch. Built for the call and valid only during it.

#include <glm/glm.hpp>

#include <array>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
    // Negative while the two interpenetrate.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int MaxContacts = 4;

    // The other side.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Total impulse the solver applied to this side in the last step (zero on exit).
    glm::vec3 impulse{0.0f};
    // Empty on exit.
    int contactCount = 0;
    std::array<ContactPoint, MaxContacts> contacts{};
};

}  // namespace engine
