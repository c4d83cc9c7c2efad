/*
 * Ties a collider's place in its scene's PhysicsWorld to the component's state: enabling attaches
 * it, disabling detaches it, and a changed shape or trigger flag refreshes it. Outside a world,
 * such changes only touch the collider's own fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : _native(std::make_unique<BulletCollider>(*this)) {}

Collider::~Collider() {
    // The scene disables components before destroying them; this only guards odd teardowns.
    if (_world) _world->Detach(*this, false);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    // By default the flag also decides, through CanShapeRigidbody, whether a Rigidbody may move
    // this shape as its body, so it needs the same refresh.
    ShapeChanged();
}

Bounds Collider::bounds() const { return _world ? _world->BoundsOf(*this) : Bounds{}; }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    PhysicsWorld* world = scene().GetSystem<PhysicsWorld>();
    if (!world) {
        Log::Warning("Collider on \"{}\" ignored: its scene has no PhysicsWorld", gameObject().name());
        return;
    }
    world->Attach(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Detach(*this, true);
}

void Collider::ShapeChanged() {
    if (_world) _world->Refresh(*this);
}

}  // namespace engine
