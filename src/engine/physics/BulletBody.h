#pragma once
// The Bullet side of one Rigidbody: the rigid body and, when a collider on the same object
// gives it a shape, that collider's Bullet side (the body then stands for the collider in the
// world). Only names Bullet's types, so that it stays free of Bullet's headers.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btEmptyShape;
class btRigidBody;

namespace engine {

class BulletCollider;
class Transform;

class BulletBody {
public:
    BulletBody();
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    btRigidBody& body() const { return *_body; }

    // The collider shape the body moves, or none (the body then has no extent).
    void Carry(BulletCollider* shape);
    BulletCollider* carried() const { return _carried; }
    // Mass properties for the carried shape; kinematic bodies have infinite mass.
    void SetMass(float mass, bool kinematic);

    // Puts the body where the Transform is (a teleport for a dynamic body).
    void FollowTransform(const Transform& transform);
    // Writes the simulated pose back to the Transform.
    void WriteTransform(Transform& transform);
    // The Transform moved since the body last followed it or wrote it.
    bool TransformMoved(const Transform& transform) const;
    // The shape's centre in world space, from the Transform when that moved since the last step.
    glm::vec3 CenterOfMass(const Transform& transform) const;

private:
    std::unique_ptr<btEmptyShape> _noShape;
    std::unique_ptr<btRigidBody> _body;
    BulletCollider* _carried = nullptr;
    std::uint64_t _syncedVersion = 0;
};

}  // namespace engine
