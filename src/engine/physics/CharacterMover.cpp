#include "engine/physics/CharacterMover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinimumMove = 1e-5f;
// Penetrations shallower than this are left alone: resting contacts sit about there.
constexpr float kPenetrationSlop = 1e-3f;
// A normal this far from horizontal puts the contact below (or above) the capsule.
constexpr float kFloorNormalY = 0.1f;
// Ground this far beyond the skin still counts as stood on.
constexpr float kGroundProbe = 0.01f;

btTransform At(const glm::vec3& position) { return btTransform(btQuaternion::getIdentity(), ToBullet(position)); }

// What the controller may touch: colliders outside its own object tree on layers it collides with.
bool IsPeer(const BulletWorld& world, const Collider& controller, const btCollisionObject& self,
            const btCollisionObject& other, bool trigger) {
    if (&other == &self || ((other.getUserIndex() & BulletWorld::Trigger) != 0) != trigger) return false;
    const Collider* collider = BulletWorld::ColliderOf(other);
    if (!collider || collider->transform().IsChildOf(controller.transform())) return false;
    return world.Collides(controller, collider->gameObject().layer());
}

struct BlockingSweep : btCollisionWorld::ClosestConvexResultCallback {
    BlockingSweep(const btVector3& from, const btVector3& to, const BulletWorld& world, const Collider& controller,
                  const btCollisionObject& self)
        : ClosestConvexResultCallback(from, to), world(world), controller(controller), self(self),
          direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return IsPeer(world, controller, self, *static_cast<const btCollisionObject*>(proxy->m_clientObject), false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces we touch but move away from, or along, are not in the way.
        if (normal.dot(direction) > -1e-4f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const BulletWorld& world;
    const Collider& controller;
    const btCollisionObject& self;
    btVector3 direction;
};

struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    TriggerSweep(const BulletWorld& world, const Collider& controller, const btCollisionObject& self,
                 Collider** results, int capacity)
        : world(world), controller(controller), self(self), results(results), capacity(capacity) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < capacity &&
               IsPeer(world, controller, self, *static_cast<const btCollisionObject*>(proxy->m_clientObject), true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        Collider* collider = BulletWorld::ColliderOf(*result.m_hitCollisionObject);
        if (count < capacity && std::find(results, results + count, collider) == results + count) {
            results[count++] = collider;
        }
        // Keep the closest fraction at 1 so that every trigger along the way is reported.
        return m_closestHitFraction;
    }

    const BulletWorld& world;
    const Collider& controller;
    const btCollisionObject& self;
    Collider** results;
    int capacity;
    int count = 0;
};

struct PenetrationTest : btCollisionWorld::ContactResultCallback {
    PenetrationTest(const BulletWorld& world, const Collider& controller, const btCollisionObject& self)
        : world(world), controller(controller), self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return IsPeer(world, controller, self, *static_cast<const btCollisionObject*>(proxy->m_clientObject), false);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            // The normal points from the second object towards the first.
            const btVector3 normal = a->getCollisionObject() == &self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            outward = ToGlm(normal);
        }
        return 0.0f;
    }

    const BulletWorld& world;
    const Collider& controller;
    const btCollisionObject& self;
    float deepest = 0.0f;
    glm::vec3 outward{0.0f};
};

}  // namespace

CharacterMover::CharacterMover(const BulletWorld& world, const Collider& controller, btCollisionObject& self,
                               const Settings& settings)
    : _world(world),
      _controller(controller),
      _self(self),
      _shape(*static_cast<const btConvexShape*>(self.getCollisionShape())),
      _settings(settings),
      _walkableNormalY(std::cos(glm::radians(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f)))) {}

glm::vec3 CharacterMover::Move(const glm::vec3& start, const glm::vec3& motion, unsigned& flags) const {
    const glm::vec3 position = Depenetrate(start);
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const bool walking = _settings.wasGrounded && glm::length(across) > kMinimumMove;
    bool steep = false;
    glm::vec3 end = Passes(position, motion, walking ? _settings.stepOffset : 0.0f, flags, steep);
    // Stepping up only to land on an edge or a steep face would climb walls bit by bit.
    if (steep) end = Passes(position, motion, 0.0f, flags, steep);

    // Standing still on the ground (within the skin) is still standing on it.
    if ((flags & Below) == 0) {
        const Hit ground = Sweep(end, {0.0f, -kGroundProbe, 0.0f});
        if (ground.found && ground.normal.y >= kFloorNormalY) flags |= Below;
    }
    Place(end);
    return end;
}

glm::vec3 CharacterMover::Passes(glm::vec3 position, const glm::vec3& motion, float lift, unsigned& flags,
                                 bool& steep) const {
    flags = 0;
    steep = false;
    // Up: the rise asked for, plus the step height, so that low ledges pass beneath.
    const float rise = std::max(0.0f, motion.y);
    const float before = position.y;
    position = Slide(position, {0.0f, rise + lift, 0.0f}, Pass::Vertical, flags);
    const float lifted = std::clamp(position.y - before - rise, 0.0f, lift);

    position = Slide(position, {motion.x, 0.0f, motion.z}, Pass::Across, flags);

    // Down: the step height gained, plus the fall asked for.
    Hit landing;
    position = Slide(position, {0.0f, -(lifted + std::max(0.0f, -motion.y)), 0.0f}, Pass::Vertical, flags, &landing);
    steep = lifted > 0.0f && landing.found && !Walkable(landing.normal);
    return position;
}

int CharacterMover::SweptTriggers(const glm::vec3& start, const glm::vec3& end, Collider** results,
                                  int capacity) const {
    TriggerSweep sweep(_world, _controller, _self, results, capacity);
    _world.world().convexSweepTest(&_shape, At(start), At(end), sweep);
    return sweep.count;
}

CharacterMover::Hit CharacterMover::Sweep(const glm::vec3& from, const glm::vec3& motion) const {
    Hit hit;
    const float length = glm::length(motion);
    if (length < kMinimumMove) return hit;
    const float reach = length + _settings.skinWidth;
    const glm::vec3 to = from + motion * (reach / length);
    BlockingSweep sweep(ToBullet(from), ToBullet(to), _world, _controller, _self);
    _world.world().convexSweepTest(&_shape, At(from), At(to), sweep);
    if (!sweep.hasHit()) return hit;
    hit.found = true;
    hit.distance = sweep.m_closestHitFraction * reach;
    hit.normal = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
    return hit;
}

glm::vec3 CharacterMover::Slide(glm::vec3 position, glm::vec3 motion, Pass pass, unsigned& flags, Hit* last) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < kMinimumMove) break;
        const glm::vec3 direction = motion / length;
        const Hit hit = Sweep(position, motion);
        if (!hit.found) {
            position += motion;
            break;
        }
        const float travel = std::clamp(hit.distance - _settings.skinWidth, 0.0f, length);
        position += direction * travel;
        Classify(hit.normal, flags);
        if (last) *last = hit;
        // Up and down passes stop where they touch: no sliding down slopes or along ceilings.
        if (pass == Pass::Vertical) break;
        glm::vec3 plane = hit.normal;
        if (!Walkable(plane)) {
            // Too steep to climb: slide along it as along a wall.
            plane.y = 0.0f;
            const float planeLength = glm::length(plane);
            if (planeLength < kMinimumMove) break;
            plane /= planeLength;
        }
        motion = direction * (length - travel);
        motion -= plane * glm::dot(motion, plane);
    }
    return position;
}

glm::vec3 CharacterMover::Depenetrate(glm::vec3 position) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        Place(position);
        PenetrationTest test(_world, _controller, _self);
        _world.world().contactTest(&_self, test);
        if (test.deepest >= -kPenetrationSlop) break;
        position += test.outward * -test.deepest;
    }
    return position;
}

void CharacterMover::Classify(const glm::vec3& normal, unsigned& flags) const {
    if (normal.y >= kFloorNormalY) {
        flags |= Below;
    } else if (normal.y <= -kFloorNormalY) {
        flags |= Above;
    } else {
        flags |= Sides;
    }
}

bool CharacterMover::Walkable(const glm::vec3& normal) const { return normal.y >= _walkableNormalY - 1e-4f; }

void CharacterMover::Place(const glm::vec3& position) const { _self.setWorldTransform(At(position)); }

}  // namespace engine
