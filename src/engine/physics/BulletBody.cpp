/*
 * Wraps one Bullet rigid body and keeps its pose in step with a Transform in both directions. When
 * a collider's shape is carried, poses are converted through that collider, because the body then
 * stands at the shape's centre and not at the object's origin. Both directions store the
 * Transform's version, and TransformMoved compares against it to notice moves made elsewhere.
 */
#include "engine/physics/BulletBody.h"

#include "engine/core/Transform.h"
#include "engine/physics/BulletCollider.h"
#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

BulletBody::BulletBody() : _noShape(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, _noShape.get());
    _body = std::make_unique<btRigidBody>(info);
}

// Defined here because the unique_ptrs need the complete Bullet types, which the header only
// names.
BulletBody::~BulletBody() = default;

void BulletBody::Carry(BulletCollider* shape) {
    _carried = shape;
    _body->setCollisionShape(shape ? &shape->shape() : _noShape.get());
}

// Inertia comes from the shape the body has now, so call this again after Carry changes it.
void BulletBody::SetMass(float mass, bool kinematic) {
    int flags = _body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) {
        _body->setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps marks a body of zero mass as static; setting the flags afterwards replaces
        // that with kinematic.
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        _body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        _body->setMassProps(mass, inertia);
        _body->setCollisionFlags(flags);
        // A plain setActivationState does not leave DISABLE_DEACTIVATION, so a body that was
        // kinematic needs the forced form to be able to sleep again.
        _body->forceActivationState(ACTIVE_TAG);
        _body->activate(true);
    }
    _body->updateInertiaTensor();
}

void BulletBody::FollowTransform(const Transform& transform) {
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    const btTransform pose = _carried ? _carried->ShapePose(position, rotation) : ToBullet(position, rotation);
    _body->setWorldTransform(pose);
    if (!_body->isKinematicObject()) {
        // A teleport: without this the solver would see a huge jump as velocity.
        _body->setInterpolationWorldTransform(pose);
        _body->activate(true);
    }
    _syncedVersion = transform.version();
}

void BulletBody::WriteTransform(Transform& transform) {
    const btTransform& pose = _body->getWorldTransform();
    glm::vec3 position;
    glm::quat rotation;
    if (_carried) {
        _carried->ObjectPose(pose, position, rotation);
    } else {
        position = ToGlm(pose.getOrigin());
        rotation = ToGlm(pose.getRotation());
    }
    transform.SetPositionAndRotation(position, rotation);
    // Read after the write, so that the body's own update is not taken for an outside move.
    _syncedVersion = transform.version();
}

bool BulletBody::TransformMoved(const Transform& transform) const { return transform.version() != _syncedVersion; }

glm::vec3 BulletBody::CenterOfMass(const Transform& transform) const {
    // While in step, the body's origin already is the centre; otherwise the body is out of date
    // and the centre is worked out from the Transform.
    if (!TransformMoved(transform)) return ToGlm(_body->getWorldTransform().getOrigin());
    const glm::vec3 position = transform.position();
    if (!_carried) return position;
    return ToGlm(_carried->ShapePose(position, transform.rotation()).getOrigin());
}

}  // namespace engine
