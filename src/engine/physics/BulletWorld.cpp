#include "engine/physics/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/GroupedBroadphase.h"
#include "engine/physics/LayerMask.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Contact points closer than this count as touching: resting contacts hover around zero and
// would otherwise flicker between enter and exit.
constexpr float kTouchDistance = 0.01f;

int LayerOf(const Collider& collider) { return CollisionMatrix::Sanitize(collider.gameObject().layer()); }

bool IsTrigger(const btCollisionObject& object) { return (object.getUserIndex() & BulletWorld::Trigger) != 0; }

bool PassesQuery(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool hitTriggers) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Collider* collider = BulletWorld::ColliderOf(object);
    // An object destroyed this frame is gone for the game even while it waits for the frame's end.
    if (!collider || collider->IsDestroying() || (!hitTriggers && IsTrigger(object))) return false;
    return (LayerMask::Bit(LayerOf(*collider)) & layerMask) != 0;
}

// Whether one collider belongs to the other's simulated body: a body never touches its own parts.
bool PartOfBody(const btCollisionObject& body, const Collider& part) {
    if ((body.getUserIndex() & BulletWorld::Dynamic) == 0) return false;
    const Collider* owner = BulletWorld::ColliderOf(body);
    return owner && part.transform().IsChildOf(owner->transform());
}

// Whether a point lies in the shape or on its surface. Exact for the shapes colliders are made
// of (boxes, spheres, capsules); any other shape counts every point the cast reports at its very
// start as inside, which is what Bullet's own test assumes.
bool ContainsPoint(const btCollisionObject& object, const btVector3& worldPoint) {
    const btVector3 local = object.getWorldTransform().invXform(worldPoint);
    const btCollisionShape* shape = object.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() && std::abs(local.z()) <= half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
            return local.length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int up = capsule->getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = btClamped(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            return (local - axisPoint).length2() <= capsule->getRadius() * capsule->getRadius();
        }
        default:
            return true;
    }
}

// A segment owns the points after its start up to and including its end, so segments chained end
// to start (a bullet's frames) meet every face exactly once wherever the frame boundaries fall:
// a face right at the end is hit, and a face at the start only when the start lies outside it.
struct LinecastCallback : btCollisionWorld::ClosestRayResultCallback {
    LinecastCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask(layerMask), hitTriggers(hitTriggers) {
        // The default subsimplex cast misses a box whose face lies within its collision margin
        // of the segment's start; projectiles casting one short segment a frame would pass
        // through a target whenever their steps happened to fall that way.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // Bullet keeps only hits closer than the best so far, which starts at the end itself.
        m_closestHitFraction = std::nextafter(btScalar(1), btScalar(2));
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return PassesQuery(proxy, layerMask, hitTriggers); }
    // The GJK cast reports a hit at the very start both for a start inside the shape and for one
    // within its tolerance (a millimetre) in front of a face. Only the second is a hit: a segment
    // that starts inside a shape would otherwise hit a bullet's target again as it flies on.
    //
    // Two shapes hit at exactly the same distance (a box face flush with another's) go to the
    // older collider, not to whichever Bullet's tree happens to visit first: the tree's shape
    // follows everything that moved, and a hit must not.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0 && ContainsPoint(*result.m_collisionObject, m_rayFromWorld)) {
            return m_closestHitFraction;
        }
        if (m_collisionObject && result.m_hitFraction >= closest &&
            (result.m_hitFraction > closest || !Older(*result.m_collisionObject, *m_collisionObject))) {
            return m_closestHitFraction;
        }
        ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        closest = result.m_hitFraction;
        // Bullet only offers hits strictly closer than this: let an exact tie through.
        m_closestHitFraction = std::nextafter(closest, btScalar(2));
        return m_closestHitFraction;
    }
    static bool Older(const btCollisionObject& a, const btCollisionObject& b) {
        const Collider* colliderA = BulletWorld::ColliderOf(a);
        const Collider* colliderB = BulletWorld::ColliderOf(b);
        return colliderA && colliderB && colliderA->InstanceID() < colliderB->InstanceID();
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    btScalar closest = 1;
};

// Where a segment, given in the box's own frame, first enters a box centred there: the fraction
// along it and the face's outward normal. Only a segment starting outside enters; it enters
// when the entry point is at or before the end, or the end lies on the box's surface itself
// (the fraction, worked out by division, can round a hair past 1).
bool EnterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction, btVector3& normal) {
    const btVector3 along = to - from;
    btScalar enter = 0;
    btScalar leave = 1;
    int face = -1;
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar start = from[axis];
        outside = outside || std::abs(start) > half[axis];
        if (along[axis] == 0) {
            if (std::abs(start) > half[axis]) return false;
            continue;
        }
        const btScalar a = (-half[axis] - start) / along[axis];
        const btScalar b = (half[axis] - start) / along[axis];
        const btScalar near = std::min(a, b);
        if (near > enter) {
            enter = near;
            face = axis;
        }
        leave = std::min(leave, std::max(a, b));
    }
    if (!outside || face < 0) return false;
    const bool endOnSurface =
        std::abs(to.x()) <= half.x() && std::abs(to.y()) <= half.y() && std::abs(to.z()) <= half.z();
    if (!endOnSurface && (enter > 1 || enter > leave)) return false;
    fraction = std::min(enter, btScalar(1));
    normal.setZero();
    normal[face] = along[face] > 0 ? -1 : 1;
    return true;
}

// Where a segment, given in the sphere's own frame, first enters a sphere centred there; as for
// a box, only from outside, and a segment ending on the surface reaches it.
bool EnterSphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& fraction, btVector3& normal) {
    const btScalar outside = from.length2() - radius * radius;
    if (outside <= 0) return false;
    const btVector3 along = to - from;
    const btScalar a = along.length2();
    const btScalar b = from.dot(along);
    const btScalar discriminant = b * b - a * outside;
    if (b >= 0 || discriminant < 0) return false;
    const btScalar enter = (-b - std::sqrt(discriminant)) / a;
    if (enter > 1 && to.length2() > radius * radius) return false;
    fraction = std::min(enter, btScalar(1));
    normal = (from + along * fraction).normalized();
    return true;
}

// What a segment meets among the leaves of the world's trees: boxes and spheres (nearly
// everything a bullet flies at) in closed form, exact at their faces and several times cheaper
// than the GJK cast, which every other shape still gets.
// Bullet's ray walk tests every tree node it passes against the ray itself. A bullet's segment
// is short: walking the trees by its bounding box, a much cheaper test, lets hardly more nodes
// through, and the exact tests below turn down the extra leaves.
struct SegmentWalk : btBroadphaseAabbCallback {
    explicit SegmentWalk(LinecastCallback& result) : result(result) {}
    bool process(const btBroadphaseProxy* proxy) override {
        Meet(proxy);
        return true;
    }
    void Meet(const btBroadphaseProxy* proxy) {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        btScalar fraction = 0;
        btVector3 normal;
        bool entered = false;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                entered = EnterBox(pose.invXform(result.m_rayFromWorld), pose.invXform(result.m_rayToWorld),
                                   static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction, normal);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                entered = EnterSphere(pose.invXform(result.m_rayFromWorld), pose.invXform(result.m_rayToWorld),
                                      static_cast<const btSphereShape*>(shape)->getRadius(), fraction, normal);
                break;
            default: {
                const btTransform from(btQuaternion::getIdentity(), result.m_rayFromWorld);
                const btTransform to(btQuaternion::getIdentity(), result.m_rayToWorld);
                btCollisionWorld::rayTestSingle(from, to, object, shape, pose, result);
                return;
            }
        }
        if (!entered) return;
        btCollisionWorld::LocalRayResult hit(object, nullptr, pose.getBasis() * normal, fraction);
        result.addSingleResult(hit, true);
    }

    LinecastCallback& result;
};

struct TouchTest : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0.0f) touching = true;
        return 0.0f;
    }
    bool touching = false;
};

// Keeps the `capacity` oldest colliders touching the sphere, oldest first, so that what a full
// buffer keeps and the order callers meet the results in never follow the order the tree walk
// happens to visit its leaves in: the tree's shape follows everything that moved.
struct OverlapGather : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        if (!PassesQuery(proxy, layerMask, hitTriggers)) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        Collider* collider = BulletWorld::ColliderOf(*object);
        const int id = collider->InstanceID();
        // A full buffer of older ones: no need for the exact test.
        if (count == capacity && results[count - 1]->InstanceID() < id) return true;
        if (!Touches(*object)) return true;
        int at = count < capacity ? count++ : capacity - 1;
        for (; at > 0 && results[at - 1]->InstanceID() > id; --at) results[at] = results[at - 1];
        results[at] = collider;
        return true;
    }
    // Boxes and spheres, by far the most common colliders, are tested exactly in closed form;
    // the general contact test (GJK and EPA) costs tens of times more.
    bool Touches(btCollisionObject& object) const {
        const btCollisionShape* shape = object.getCollisionShape();
        const btVector3 centre = probe->getWorldTransform().getOrigin();
        const btScalar radius = static_cast<const btSphereShape*>(probe->getCollisionShape())->getRadius();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                const btVector3 local = object.getWorldTransform().invXform(centre);
                const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                                        btClamped(local.z(), -half.z(), half.z()));
                return (local - nearest).length2() <= radius * radius;
            }
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
                return (object.getWorldTransform().getOrigin() - centre).length2() <= reach * reach;
            }
            default: {
                TouchTest test;
                world->contactPairTest(probe, &object, test);
                return test.touching;
            }
        }
    }
    btCollisionWorld* world = nullptr;
    btCollisionObject* probe = nullptr;
    std::uint32_t layerMask = 0;
    bool hitTriggers = false;
    Collider** results = nullptr;
    int capacity = 0;
    int count = 0;
};

// Whether an object is exactly as the last step left it: not a body (Bullet moves those itself),
// not moved or reshaped (each of which bumps its revision), and on the same layer.
bool UnchangedSinceLastStep(const btCollisionObject& object) {
    if (btRigidBody::upcast(&object)) return false;
    const Collider* collider = BulletWorld::ColliderOf(object);
    return object.getUpdateRevisionInternal() == object.getUserIndex3() &&
           (!collider || collider->gameObject().layer() == object.getUserIndex2());
}

// Two objects that have not changed since the last step still touch exactly as they did then:
// their contact (or its absence) is kept instead of being worked out again. Triggers and solids
// laid out over level geometry make most of the pairs, and nearly all of them are at rest.
void KeepRestingPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (pair.m_algorithm && UnchangedSinceLastStep(a) && UnchangedSinceLastStep(b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The broadphase keeps each kind of object in trees of its own and only searches the kinds that
// can pair. Only pairs with a trigger or a simulated body can report or push, and triggers sense
// solids, never one another: a crowd of patrolling triggers never searches itself. A body
// without a shape (a point) touches nothing and is in no tree.
int BroadphaseGroupOf(const btCollisionObject& object) {
    return BulletWorld::ColliderOf(object) ? object.getUserIndex() : -1;
}
// A collider keeps its id when it leaves the world and comes back (a rebuilt shape, a body
// taking it over), so its pairs keep their place in Bullet's order.
int BroadphaseIdOf(const btCollisionObject& object) {
    const Collider* collider = BulletWorld::ColliderOf(object);
    return collider ? collider->InstanceID() : -1;
}
constexpr std::array<unsigned, GroupedBroadphase::MaxGroups> kGroupsPairedWith = [] {
    std::array<unsigned, GroupedBroadphase::MaxGroups> pairs{};
    pairs[BulletWorld::Static] = (1u << BulletWorld::Trigger) | (1u << BulletWorld::Dynamic);
    pairs[BulletWorld::Trigger] = (1u << BulletWorld::Static) | (1u << BulletWorld::Dynamic);
    pairs[BulletWorld::Dynamic] = (1u << BulletWorld::Static) | (1u << BulletWorld::Trigger) | (1u << BulletWorld::Dynamic);
    return pairs;
}();

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, all zeroed when
// the world is made (about 4 MB: milliseconds of every start, most of it page faults). The
// busiest of twenty bot levels keeps some 800 pairs alive at once; beyond the pools Bullet
// allocates each one on its own, with the same results.
constexpr int kPooledPairs = 1024;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

}  // namespace

// Colliders that are not bodies get new bounds when they move (PhysicsWorld syncs them before
// the step, a character controller after each move); inside a step only bodies move, so only
// theirs are worked out again instead of every object's. A body without a shape (the root of a
// patrolling obstacle) is in no tree and nothing asks for its bounds: it is left out.
class BulletWorld::DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!ColliderOf(*body)) continue;
            if (m_forceUpdateAllAabbs || body->isActive()) updateSingleAabb(body);
        }
    }

    // Bullet hands each body's pose to its motion state here; ours have none (PhysicsWorld
    // writes poses back itself), so the walk over every body would find nothing to do.
    void synchronizeMotionStates() override {}

    // Bullet works a kinematic body's velocity out of its pose at the last step and its pose now,
    // every step. Once a body has gone two saves without being touched, each further save gives
    // the same answer again, and the crowd of obstacle roots that never move is left alone. A
    // body's revision is bumped by every change from outside (a move, a velocity, the solver's
    // write-back); a body keeps the revision its last saves saw in its third user index and how
    // many saves in a row saw it in its second.
    void saveKinematicState(btScalar timeStep) override {
        const bool sameStep = timeStep == _kinematicStep;
        _kinematicStep = timeStep;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
            const int revision = body->getUpdateRevisionInternal();
            if (revision != body->getUserIndex3()) {
                body->setUserIndex3(revision);
                body->setUserIndex2(1);
            } else if (body->getUserIndex2() < 2) {
                body->setUserIndex2(2);
            } else if (sameStep) {
                continue;
            }
            body->saveKinematicState(timeStep);
        }
    }

private:
    btScalar _kinematicStep = 0;
};

// Bullet's narrow phase asks this for every pair, every step: the layer matrix decides.
class BulletWorld::LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* configuration, const CollisionMatrix& matrix)
        : btCollisionDispatcher(configuration), _matrix(matrix) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        const Collider* colliderA = ColliderOf(*a);
        const Collider* colliderB = ColliderOf(*b);
        return !colliderA || !colliderB || _matrix.Get(LayerOf(*colliderA), LayerOf(*colliderB));
    }

private:
    const CollisionMatrix& _matrix;
};

// Keeps the rest of the pairs that can never matter out of Bullet's pair cache: two colliders of
// one object, or a body and its own child colliders, never touch each other.
struct BulletWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const override {
        const auto& a = *static_cast<const btCollisionObject*>(proxyA->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(proxyB->m_clientObject);
        if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) return false;
        const Collider* colliderA = ColliderOf(a);
        const Collider* colliderB = ColliderOf(b);
        if (&colliderA->gameObject() == &colliderB->gameObject()) return false;
        return !PartOfBody(a, *colliderB) && !PartOfBody(b, *colliderA);
    }
};

BulletWorld::BulletWorld(const CollisionMatrix& matrix)
    : _matrix(matrix),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<LayerDispatcher>(_configuration.get(), matrix)),
      _pairFilter(std::make_unique<PairFilter>()),
      _broadphase(std::make_unique<GroupedBroadphase>(BroadphaseGroupOf, BroadphaseIdOf, kGroupsPairedWith)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<DynamicsWorld>(_dispatcher.get(), &_broadphase->native(), _solver.get(),
                                             _configuration.get())),
      _probeShape(std::make_unique<btSphereShape>(1.0f)),
      _probe(std::make_unique<btCollisionObject>()) {
    _broadphase->native().getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _dispatcher->setNearCallback(KeepRestingPairs);
    // Same inputs, same pair order, whatever the order objects came and went in.
    _world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    _probe->setCollisionShape(_probeShape.get());
}

BulletWorld::~BulletWorld() {
    // Bullet must not outlive-reference anything: empty the world before it goes.
    while (_world->getNumCollisionObjects() > 0) {
        _world->removeCollisionObject(_world->getCollisionObjectArray()[_world->getNumCollisionObjects() - 1]);
    }
}

void BulletWorld::Add(btCollisionObject& object, Collider* collider, Kind kind) {
    object.setUserPointer(collider);
    object.setUserIndex(kind);
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        _world->addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        return;
    }
    int flags = object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (kind == Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    _world->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet enters the shape's bare bounds; its own refresh widens them by the contact
    // threshold. A collider that never moves is never refreshed inside a step, so it gets the
    // wide bounds now: a segment ending exactly on its face must still reach it.
    UpdateBounds(object);
}

void BulletWorld::Remove(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) _world->removeCollisionObject(&object);
}

void BulletWorld::UpdateBounds(btCollisionObject& object) { _world->updateSingleAabb(&object); }

glm::vec3 BulletWorld::gravity() const { return ToGlm(_world->getGravity()); }

void BulletWorld::SetGravity(const glm::vec3& gravity) { _world->setGravity(ToBullet(gravity)); }

void BulletWorld::Step(float seconds) {
    // One step of exactly `seconds`: the scene already runs the fixed-step clock.
    _world->stepSimulation(seconds, 0, seconds);
    // What every object looked like at this step, for KeepRestingPairs at the next one.
    // Bodies are never kept resting and use these indices for their kinematic saves.
    const btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (btRigidBody::upcast(&object)) continue;
        const Collider* collider = ColliderOf(object);
        object.setUserIndex3(object.getUpdateRevisionInternal());
        object.setUserIndex2(collider ? collider->gameObject().layer() : 0);
    }
}

void BulletWorld::CollectTouching(std::vector<ContactReport>& out) const {
    btDispatcher& dispatcher = *_world->getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        Collider* colliderA = ColliderOf(a);
        Collider* colliderB = ColliderOf(b);
        // A layer may have changed since Bullet last refreshed this manifold.
        if (!colliderA || !colliderB || !_matrix.Get(LayerOf(*colliderA), LayerOf(*colliderB))) continue;
        ContactReport report;
        report.a = colliderA;
        report.b = colliderB;
        report.trigger = IsTrigger(a) || IsTrigger(b);
        bool touching = false;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            touching = true;
            if (report.pointCount < static_cast<int>(report.points.size())) {
                report.points[static_cast<std::size_t>(report.pointCount++)] = {
                    ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                    ToGlm(point.m_normalWorldOnB), point.getDistance()};
            }
            report.impulseOnA += ToGlm(point.m_normalWorldOnB * point.getAppliedImpulse());
        }
        if (touching) out.push_back(report);
    }
}

void BulletWorld::ForgetContactsOf(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy) _broadphase->native().getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
}

void BulletWorld::ForgetContacts() {
    btOverlappingPairCache& cache = *_broadphase->native().getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) cache.cleanOverlappingPair(pairs[i], _dispatcher.get());
}

Collider* BulletWorld::ColliderOf(const btCollisionObject& object) {
    return static_cast<Collider*>(object.getUserPointer());
}

bool BulletWorld::Collides(const Collider& collider, int layer) const {
    return _matrix.Get(LayerOf(collider), CollisionMatrix::Sanitize(layer));
}

bool BulletWorld::Linecast(const glm::vec3& from, const glm::vec3& to, std::uint32_t layerMask, bool hitTriggers,
                           RaycastHit& hit) const {
    const glm::vec3 segment = to - from;
    const float length = glm::length(segment);
    if (!(length > 0.0f)) return false;
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(to);
    LinecastCallback callback(start, end, layerMask, hitTriggers);
    SegmentWalk walk(callback);
    btVector3 low = start;
    btVector3 high = start;
    low.setMin(end);
    high.setMax(end);
    _broadphase->native().aabbTest(low, high, walk);
    if (!callback.hasHit()) return false;
    hit.collider = ColliderOf(*callback.m_collisionObject);
    hit.gameObject = &hit.collider->gameObject();
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.distance = callback.closest * length;
    // Mesh triangles report unnormalised normals facing either way.
    glm::vec3 normal = ToGlm(callback.m_hitNormalWorld);
    const float normalLength = glm::length(normal);
    normal = normalLength > 0.0f ? normal / normalLength : -segment / length;
    hit.normal = glm::dot(normal, segment) > 0.0f ? -normal : normal;
    return true;
}

int BulletWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, bool hitTriggers,
                               Collider** results, int capacity) const {
    if (!results || capacity <= 0 || !(radius >= 0.0f)) return 0;
    _probeShape->setUnscaledRadius(std::max(radius, 1e-4f));
    _probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapGather gather;
    gather.world = _world.get();
    gather.probe = _probe.get();
    gather.layerMask = layerMask;
    gather.hitTriggers = hitTriggers;
    gather.results = results;
    gather.capacity = capacity;
    const btVector3 reach(radius, radius, radius);
    _broadphase->native().aabbTest(ToBullet(center) - reach, ToBullet(center) + reach, gather);
    return gather.count;
}

}  // namespace engine
