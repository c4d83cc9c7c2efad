#pragma once
// A simulated body. It takes its shape from the first enabled solid collider on the same object
// (colliders on child objects stay static and follow their Transforms); without one it moves as
// a point. Dynamic bodies fall under the world's gravity and write their pose back to the
// Transform after every physics step; kinematic bodies follow the Transform and push dynamic
// ones. Moving a dynamic body's Transform teleports it and keeps its velocity. Disabling the
// component takes the body out of the world; its collider stays behind as a static one.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class BulletBody;
class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass × distance / time², spread over the next step
    Acceleration,    // like Force but ignoring mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // like Impulse but ignoring mass
};

// Axes the solver may not move or turn the body along; combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    // Must be positive; other values are refused with a warning.
    void SetMass(float mass);
    // Linear and angular damping per second: velocity decays as e^(−drag × t).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    // The centre of the carried collider's shape in world space (the object's position without one).
    glm::vec3 worldCenterOfMass() const;

    // Forces do nothing on kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A blast at `position`: the push points from the blast to the centre of mass and falls off
    // linearly to nothing at `radius` (beyond it the body is untouched; radius 0 means full force
    // at any distance). `upwardsModifier` lowers the point the push seems to come from by that
    // much, which lifts the body; the fall-off still uses the real distance.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void ApplySettings();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    PhysicsWorld* _world = nullptr;  // set while the body stands in a world
    Collider* _shape = nullptr;      // the collider whose shape the body moves
    std::unique_ptr<BulletBody> _native;
};

}  // namespace engine
