#pragma once
// The Bullet side of one collider: its shape, built for the object's current lossy scale, and
// the collision object that stands for it in the world while no Rigidbody carries the shape.
// Only names Bullet's types, so that it stays free of Bullet's headers.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

class Collider;

class BulletCollider {
public:
    explicit BulletCollider(Collider& owner);
    ~BulletCollider();
    BulletCollider(const BulletCollider&) = delete;
    BulletCollider& operator=(const BulletCollider&) = delete;

    // Rebuilds the shape from the collider's description. `convexOnly` when a dynamic body
    // will carry it.
    void BuildShape(bool convexOnly);
    btCollisionShape& shape() const { return *_shape; }
    btCollisionObject& object() const { return *_object; }

    // Where the shape stands for an object pose, and the object pose for a shape pose.
    btTransform ShapePose(const glm::vec3& position, const glm::quat& rotation) const;
    void ObjectPose(const btTransform& shapePose, glm::vec3& position, glm::quat& rotation) const;

    // Puts the own collision object where the object's Transform is now.
    void FollowTransform();
    // The Transform moved since the last FollowTransform.
    bool TransformMoved() const;
    // The object's lossy scale differs from the one the shape was built for.
    bool ScaleChanged() const;

private:
    Collider& _owner;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
    glm::vec3 _offset{0.0f};
    bool _upright = false;
    glm::vec3 _builtScale{1.0f};
    std::uint64_t _followedVersion = 0;
};

}  // namespace engine
