/*
 * Keeps Bullet's world in step with the scene's colliders and bodies, and answers queries from it.
 * An entered collider is either carried, its shape living in a Rigidbody's object, or stands in
 * the Bullet world with an object of its own; attaching, detaching and refreshing move it between
 * these states and must never leave it in both. Each step pushes Transforms in, simulates, writes
 * dynamic bodies back and hands the touching pairs to the contact tracker.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Rays asked to go on forever stop here: Bullet needs an end point.
constexpr float kFarthestRay = 1e5f;

// Looking the world up through the scene's system list costs a scan; projectiles ask every frame.
Scene* cachedScene = nullptr;
PhysicsWorld* cachedWorld = nullptr;

}  // namespace

// `_matrix` is declared before `_bullet`, so it exists before the Bullet world is built from it
// and is destroyed after it.
PhysicsWorld::PhysicsWorld()
    : _bullet(std::make_unique<BulletWorld>(_matrix)), _contacts(std::make_unique<ContactTracker>()) {
    _bullet->SetGravity(DefaultGravity);
}

PhysicsWorld::~PhysicsWorld() {
    _closing = true;
    // Everything leaves the Bullet world before it goes; the components outlive us harmlessly.
    for (Collider* collider : _colliders) {
        // A carried collider has no object of its own in the Bullet world; its shape leaves with
        // the body in the next loop.
        if (!collider->_carrier) RemoveOwnObject(*collider);
        collider->_world = nullptr;
        collider->_carrier = nullptr;
    }
    for (Rigidbody* body : _bodies) {
        _bullet->Remove(body->_native->body());
        body->_native->Carry(nullptr);
        body->_shape = nullptr;
        body->_world = nullptr;
    }
    // The cache may belong to another scene's world, which must stay; only an entry naming this
    // world would dangle.
    if (cachedWorld == this) {
        cachedWorld = nullptr;
        cachedScene = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Active() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    if (scene == cachedScene && cachedWorld) return cachedWorld;
    PhysicsWorld* world = scene->GetSystem<PhysicsWorld>();
    // A failed lookup is not cached, so a world added to the scene later is still found.
    if (world) {
        cachedScene = scene;
        cachedWorld = world;
    }
    return world;
}

glm::vec3 PhysicsWorld::gravity() const { return _bullet->gravity(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _bullet->SetGravity(gravity);
    // Bodies outside Bullet's world keep their own copy; ours are all inside.
    for (Rigidbody* body : _bodies) body->ApplySettings();
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    _matrix.Set(layerA, layerB, collide);
    // Contacts already found were judged by the old matrix, so they are dropped for the change to
    // reach pairs that touch now.
    _bullet->ForgetContacts();
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return _queriesHitTriggers;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const float reach = std::min(maxDistance, kFarthestRay);
    // Dividing by the length lets callers pass any direction: (0, 0, 2) with maxDistance 10 scales
    // by 10 / 2 = 5 and ends 10 units away.
    return Linecast(origin, origin + direction * (reach / length), hit, layerMask, triggers);
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                            QueryTriggerInteraction triggers) const {
    return _bullet->Linecast(start, end, layerMask, HitsTriggers(triggers), hit);
}

int PhysicsWorld::OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** results, int capacity,
                                        std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    return _bullet->OverlapSphere(center, radius, layerMask, HitsTriggers(triggers), results, capacity);
}

void PhysicsWorld::SyncTransforms() {
    SyncColliders();
    SyncBodies();
}

// The order matters: Transforms go in before the simulation and results come out after it, before
// contacts are reported. Sweeps noted since the last step join this step's touching pairs and are
// then cleared, so each counts for one step unless it is noted again.
void PhysicsWorld::FixedStep(float fixedDeltaSeconds) {
    if (_closing) return;
    SyncTransforms();
    _bullet->Step(fixedDeltaSeconds);
    WriteBackBodies();
    _touching.clear();
    _bullet->CollectTouching(_touching);
    _touching.insert(_touching.end(), _swept.begin(), _swept.end());
    _swept.clear();
    _contacts->Update(_touching);
}

void PhysicsWorld::OnSceneClosing() {
    // The scene is tearing everything down: nobody wants to hear about it.
    _closing = true;
    _contacts->Clear();
}

void* PhysicsWorld::NativeWorldForBenchmark() const { return &_bullet->world(); }

void PhysicsWorld::Attach(Collider& collider) {
    if (collider._world == this) return;
    if (collider._world) collider._world->Detach(collider, true);
    collider._world = this;
    _colliders.push_back(&collider);
    if (collider.CanShapeRigidbody()) {
        for (Rigidbody* body : _bodies) {
            // A body that entered without a shape is already in the world as a point, so it is
            // taken out and put back with this collider. If no body takes the collider, it gets
            // its own object below.
            if (!body->_shape && &body->gameObject() == &collider.gameObject()) {
                Uncarry(*body);
                Carry(*body, &collider);
                return;
            }
        }
    }
    AddOwnObject(collider);
}

void PhysicsWorld::Detach(Collider& collider, bool endContacts) {
    if (collider._world != this) return;
    std::erase(_colliders, &collider);
    // Noted sweeps hold raw pointers until the next step, and the collider may be gone by then.
    std::erase_if(_swept, [&](const ContactReport& r) { return r.a == &collider || r.b == &collider; });
    if (Rigidbody* body = collider._carrier) {
        Uncarry(*body);
        // Cleared before ShapeFor, which would otherwise pick the leaving collider again: Uncarry
        // has just made it look free. The replacement stood as its own object until now, so that
        // object is removed before the body carries it.
        collider._world = nullptr;
        Collider* next = ShapeFor(*body);
        if (next) RemoveOwnObject(*next);
        Carry(*body, next);
    } else {
        RemoveOwnObject(collider);
        collider._world = nullptr;
    }
    if (endContacts && !_closing) _contacts->EndContactsOf(collider);
}

// A collider that can still shape its body is rebuilt on that body. Any other goes through Detach
// and Attach, so one that has just become unfit to carry gets its own object and its body looks
// for another shape; passing false keeps the contacts from ending.
void PhysicsWorld::Refresh(Collider& collider) {
    if (collider._world != this) return;
    if (Rigidbody* body = collider._carrier; body && collider.CanShapeRigidbody()) {
        Uncarry(*body);
        Carry(*body, &collider);
        return;
    }
    Detach(collider, false);
    Attach(collider);
}

void PhysicsWorld::Attach(Rigidbody& body) {
    if (body._world == this) return;
    if (body._world) body._world->Detach(body);
    body._world = this;
    _bodies.push_back(&body);
    Collider* shape = ShapeFor(body);
    // The chosen collider entered earlier with its own object; left in, it would be in the world
    // twice.
    if (shape) RemoveOwnObject(*shape);
    Carry(body, shape);
}

void PhysicsWorld::Detach(Rigidbody& body) {
    if (body._world != this) return;
    // Read before Uncarry, which clears it.
    Collider* shape = body._shape;
    Uncarry(body);
    std::erase(_bodies, &body);
    body._world = nullptr;
    // Its collider carries on as a static one.
    if (shape && shape->_world == this) AddOwnObject(*shape);
}

void PhysicsWorld::Refresh(Rigidbody& body) {
    if (body._world != this) return;
    Collider* shape = body._shape;
    Uncarry(body);
    Carry(body, shape);
}

// A carried collider is measured through its body's object, since its own is not in the world. The
// box follows the object's transform, so a Transform moved since the last sync does not show yet.
Bounds PhysicsWorld::BoundsOf(const Collider& collider) const {
    const btCollisionObject& object =
        collider._carrier ? static_cast<const btCollisionObject&>(collider._carrier->_native->body())
                          : collider._native->object();
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    return Bounds::FromMinMax(ToGlm(min), ToGlm(max));
}

void PhysicsWorld::NoteSweep(Collider& mover, Collider& trigger) {
    ContactReport report;
    report.a = &mover;
    report.b = &trigger;
    report.trigger = true;
    _swept.push_back(report);
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
    BulletCollider& native = *collider._native;
    native.BuildShape(false);
    native.FollowTransform();
    _bullet->Add(native.object(), &collider, collider.isTrigger() ? BulletWorld::Trigger : BulletWorld::Static);
}

void PhysicsWorld::RemoveOwnObject(Collider& collider) { _bullet->Remove(collider._native->object()); }

// Expects the body to be out of the Bullet world and the collider, if any, to have no object of
// its own there. The object is added last, once shape, mass, settings and position are set. A
// kinematic body goes in as Static, because its Transform drives it.
void PhysicsWorld::Carry(Rigidbody& body, Collider* collider) {
    BulletBody& native = *body._native;
    body._shape = collider;
    if (collider) {
        collider->_carrier = &body;
        collider->_native->BuildShape(!body._isKinematic);
    }
    native.Carry(collider ? collider->_native.get() : nullptr);
    native.SetMass(body._mass, body._isKinematic);
    body.ApplySettings();
    native.FollowTransform(body.transform());
    _bullet->Add(native.body(), collider, body._isKinematic ? BulletWorld::Static : BulletWorld::Dynamic);
}

// Leaves the collider in `_colliders` but with nothing in the Bullet world, so the caller must
// follow with Carry or AddOwnObject unless the collider is leaving too.
void PhysicsWorld::Uncarry(Rigidbody& body) {
    _bullet->Remove(body._native->body());
    if (body._shape) body._shape->_carrier = nullptr;
    body._shape = nullptr;
    body._native->Carry(nullptr);
}

// Takes the first fit in component order, passing over colliders already carried or not in this
// world. Null means the body goes on as a point.
Collider* PhysicsWorld::ShapeFor(const Rigidbody& body) const {
    for (const auto& component : body.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->_world == this && !collider->_carrier && collider->CanShapeRigidbody()) {
            return collider;
        }
    }
    return nullptr;
}

void PhysicsWorld::SyncColliders() {
    for (Collider* collider : _colliders) {
        BulletCollider& native = *collider->_native;
        // Carried colliders move with their body, which SyncBodies handles.
        if (collider->_carrier || !native.TransformMoved()) continue;
        if (native.ScaleChanged()) {
            // Rebuilt where it stands (a pulsing or popping object rescales every frame): taken
            // out and put back, it would cost a new tree leaf and a search for its pairs each time.
            _bullet->ForgetContactsOf(native.object());
            native.BuildShape(false);
        }
        native.FollowTransform();
        _bullet->UpdateBounds(native.object());
    }
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody* body : _bodies) {
        BulletBody& native = *body->_native;
        if (!native.TransformMoved(body->transform())) continue;
        // A new scale needs a new shape, so the body is taken out and put back; Carry also places
        // it at its Transform. Neither call touches `_bodies`, so the loop stays valid.
        if (body->_shape && body->_shape->_native->ScaleChanged()) {
            Collider* shape = body->_shape;
            Uncarry(*body);
            Carry(*body, shape);
            continue;
        }
        native.FollowTransform(body->transform());
        _bullet->UpdateBounds(native.body());
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* body : _bodies) {
        BulletBody& native = *body->_native;
        // Kinematic bodies take their place from the Transform, and a sleeping body has not been
        // moved by the simulation, so neither is written.
        if (body->_isKinematic || !native.body().isActive()) continue;
        native.WriteTransform(body->transform());
    }
}

}  // namespace engine
