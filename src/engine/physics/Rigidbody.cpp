/*
 * Keeps a body's settings in plain members and copies them into a Bullet body that exists from
 * construction, so they can be changed before any world is joined. Most setters store the value,
 * then push it through ApplySettings or the native SetMass. OnEnable and OnDisable attach the
 * component to its scene's PhysicsWorld and detach it; _world is only read here and decides
 * whether a kinematic change goes through the world or straight to the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet damps by (1 − d) per second; this d gives our e^(−drag × t).
float DampingFor(float drag) { return 1.0f - std::exp(-drag); }

btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasConstraint(constraints, x) ? 0.0f : 1.0f, HasConstraint(constraints, y) ? 0.0f : 1.0f,
            HasConstraint(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() : _native(std::make_unique<BulletBody>()) {
    // Mass goes in first because Bullet's setGravity uses the current mass to turn the
    // acceleration into a force.
    _native->SetMass(_mass, _isKinematic);
    ApplySettings();
}

Rigidbody::~Rigidbody() {
    // The scene disables components before destroying them; this only guards odd teardowns.
    if (_world) _world->Detach(*this);
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison refuses NaN too; infinity passes it and is caught by isfinite.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on \"{}\": mass {} refused, it must be positive", gameObject().name(), mass);
        return;
    }
    _mass = mass;
    _native->SetMass(_mass, _isKinematic);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.0f, drag);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool value) {
    _useGravity = value;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    if (_world) {
        // Bullet only takes a change between kinematic and dynamic on a body outside the world.
        _world->Refresh(*this);
    } else {
        // _mass is kept while the body is kinematic, so turning dynamic again passes the same
        // mass.
        _native->SetMass(_mass, _isKinematic);
        ApplySettings();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    ApplySettings();
}

void Rigidbody::ApplySettings() {
    btRigidBody& body = _native->body();
    // The default angular drag of 0.05 gives d of about 0.0488, leaving about 95.1% of the spin
    // after one second.
    body.setDamping(DampingFor(_drag), DampingFor(_angularDrag));
    if (_useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(_world ? _world->gravity() : PhysicsWorld::DefaultGravity));
    } else {
        // Zero gravity alone would not last: without this flag, Bullet overwrites it when the body
        // is added to a world or the world's gravity is set.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    using C = RigidbodyConstraints;
    body.setLinearFactor(FreeAxes(_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(FreeAxes(_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

glm::vec3 Rigidbody::velocity() const { return ToGlm(_native->body().getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _native->body().setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so it has to be woken for the new velocity to show.
    _native->body().activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return ToGlm(_native->body().getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    _native->body().setAngularVelocity(ToBullet(velocity));
    _native->body().activate(true);
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return _native->CenterOfMass(transform()); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody& body = _native->body();
    body.activate(true);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBullet(force)); break;
        // Bullet divides by mass when integrating, which cancels this factor: 3 on a body of mass
        // 2 applies 6 and accelerates it by 3.
        case ForceMode::Acceleration: body.applyCentralForce(ToBullet(force * _mass)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBullet(force)); break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves;
            // setLinearVelocity does not, so frozen axes are masked here.
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 center = worldCenterOfMass();
    const float distance = glm::length(center - position);
    if (radius > 0.0f && distance > radius) return;
    // With force 100, radius 10 and a centre 4 along x from the blast, the fall-off is 0.6; an
    // upwardsModifier of 3 gives direction (0.8, 0.6, 0) and a push of (48, 36, 0).
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec3 direction = center - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(direction);
    // A blast right at the centre of mass has no direction of its own: it lifts.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = scene().GetSystem<PhysicsWorld>();
    if (!world) {
        Log::Warning("Rigidbody on \"{}\" ignored: its scene has no PhysicsWorld", gameObject().name());
        return;
    }
    world->Attach(*this);
}

void Rigidbody::OnDisable() {
    // Null when OnEnable found no PhysicsWorld to join.
    if (_world) _world->Detach(*this);
}

}  // namespace engine
