#pragma once
// The Bullet world behind a PhysicsWorld and the rules we put into it: which pairs Bullet
// should even look at, layer filtering, what counts as touching, and the filtered queries.
// Only names Bullet's types, so that it stays free of Bullet's headers.

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class CollisionMatrix;
class GroupedBroadphase;
struct ContactReport;

class BulletWorld {
public:
    // How an object takes part in contacts; kept in its user index for the pair filter.
    enum Kind : int {
        Static = 0,   // solid, never simulated: static colliders, controllers, kinematic bodies
        Trigger = 1,  // reports overlaps, no response
        Dynamic = 2,  // a simulated rigid body
    };

    explicit BulletWorld(const CollisionMatrix& matrix);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() const { return *_world; }
    GroupedBroadphase& broadphase() const { return *_broadphase; }

    // Rigid bodies are added as such. `collider` is what the object stands for (may be none).
    void Add(btCollisionObject& object, Collider* collider, Kind kind);
    void Remove(btCollisionObject& object);
    // After moving an object outside a step, so queries see it at once.
    void UpdateBounds(btCollisionObject& object);

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);
    void Step(float seconds);

    // Appends every pair touching after the last step.
    void CollectTouching(std::vector<ContactReport>& out) const;
    // Drops the object's cached contacts so that the next step works them out afresh; before
    // its shape is rebuilt in place, since Bullet's contact cache only follows moves.
    void ForgetContactsOf(btCollisionObject& object);
    // Drops every cached contact so that the next step looks at all pairs afresh (after the
    // layer matrix changed: Bullet would otherwise keep solving contacts it no longer updates).
    void ForgetContacts();

    // What a collision object stands for; none for a rigid body without a collider.
    static Collider* ColliderOf(const btCollisionObject& object);
    // Whether the collider may touch objects of `layer` (its object's layer against the matrix).
    bool Collides(const Collider& collider, int layer) const;

    bool Linecast(const glm::vec3& from, const glm::vec3& to, std::uint32_t layerMask, bool hitTriggers,
                  RaycastHit& hit) const;
    int OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask, bool hitTriggers,
                      Collider** results, int capacity) const;

private:
    class DynamicsWorld;
    class LayerDispatcher;
    struct PairFilter;

    const CollisionMatrix& _matrix;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<LayerDispatcher> _dispatcher;
    std::unique_ptr<PairFilter> _pairFilter;
    std::unique_ptr<GroupedBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    // The probe of sphere overlaps, made once so that a query allocates nothing.
    std::unique_ptr<btSphereShape> _probeShape;
    std::unique_ptr<btCollisionObject> _probe;
};

}  // namespace engine
