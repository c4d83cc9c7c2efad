/*
 * Builds a collider's Bullet shape for the object's current scale and converts between object
 * poses and shape poses. BuildShape stores the shape with its offset, upright flag and scale,
 * which the pose conversions and ScaleChanged rely on later. Until the first build, an empty shape
 * stands in.
 */
#include "engine/physics/BulletCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

namespace engine {

BulletCollider::BulletCollider(Collider& owner)
    : _owner(owner), _shape(std::make_unique<btEmptyShape>()), _object(std::make_unique<btCollisionObject>()) {
    _object->setCollisionShape(_shape.get());
}

BulletCollider::~BulletCollider() = default;

void BulletCollider::BuildShape(bool convexOnly) {
    const Transform& transform = _owner.transform();
    _builtScale = transform.lossyScale();
    ShapeBuilder builder(_builtScale, convexOnly, _owner.gameObject().name());
    _owner.DescribeShape(builder);
    // This frees the previous shape. The own collision object is pointed at the new one below, but
    // a body carrying the old shape needs Carry again.
    _shape = builder.TakeShape();
    _offset = builder.offset();
    _upright = builder.upright();
    _object->setCollisionShape(_shape.get());
}

btTransform BulletCollider::ShapePose(const glm::vec3& position, const glm::quat& rotation) const {
    // An upright shape ignores the object's rotation, yet its offset still turns with the object:
    // an offset of (1, 0, 0) under a quarter turn about y becomes (0, 0, -1).
    if (_upright) return ToBullet(position + rotation * _offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return ToBullet(position + rotation * _offset, rotation);
}

void BulletCollider::ObjectPose(const btTransform& shapePose, glm::vec3& position, glm::quat& rotation) const {
    rotation = ToGlm(shapePose.getRotation());
    // Undoes the offset that ShapePose added, so the rotation has to be known first.
    position = ToGlm(shapePose.getOrigin()) - rotation * _offset;
}

void BulletCollider::FollowTransform() {
    const Transform& transform = _owner.transform();
    _object->setWorldTransform(ShapePose(transform.position(), transform.rotation()));
    _followedVersion = transform.version();
}

bool BulletCollider::TransformMoved() const { return _owner.transform().version() != _followedVersion; }

bool BulletCollider::ScaleChanged() const { return _owner.transform().lossyScale() != _builtScale; }

}  // namespace engine
