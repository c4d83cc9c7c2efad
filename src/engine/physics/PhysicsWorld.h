#pragma once
// The physics of one scene: add it with scene.AddSystem<PhysicsWorld>() before any collider.
// Colliders, Rigidbodies and CharacterControllers enter it while enabled on active objects.
//
// Each fixed step it moves static colliders and kinematic bodies to where their Transforms are
// now, simulates, writes dynamic bodies back to their Transforms and reports contacts (see
// Collider for who hears them); shapes less than 1 cm apart count as touching, so that resting
// contacts do not flicker. Contacts are found at the steps only: an object whose Transform
// jumps across a trigger between two steps never touched it and hears nothing. Character
// controllers are the exception, since their moves are swept (see CharacterController).
// A trigger needs no Rigidbody to report, so a trigger resting on level geometry reports that
// too (handlers test the other's layer; the layer matrix can silence such pairs). Triggers sense
// solids only, never one another. Solid contacts report when a dynamic body is involved.
//
// Queries see colliders where the last step (or SyncTransforms) put them; disabled colliders,
// colliders on inactive objects and those destroyed this frame are never found.

#include "engine/core/SceneSystem.h"
#include "engine/core/Bounds.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class BulletWorld;
class Collider;
class ContactTracker;
class Rigidbody;
struct ContactReport;

// Whether a query finds triggers: as the world's queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class PhysicsWorld : public SceneSystem {
public:
    static constexpr glm::vec3 DefaultGravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the active scene, or none.
    static PhysicsWorld* Active();

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // What QueryTriggerInteraction::UseGlobal means; true at start.
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { _queriesHitTriggers = value; }

    // Whether objects of the two layers touch (contacts, triggers, character sweeps); all do at
    // start. Queries ignore the matrix: they have their own layer mask.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const { return _matrix.Get(layerA, layerB); }

    // The closest collider along the ray within maxDistance. A ray that starts inside a shape (or
    // on its surface) does not hit that shape; a face exactly at maxDistance is hit. So rays
    // chained end to start meet a face once, wherever their ends fall. False (and `hit`
    // untouched) when nothing is hit or the direction is zero.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = LayerMask::AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The same along the segment from `start` to `end`.
    bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                  std::uint32_t layerMask = LayerMask::AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Writes up to `capacity` colliders touching the sphere into `results` and returns how many.
    // Allocates nothing. They come oldest collider first (by instance id); when more touch than
    // fit, the oldest are kept.
    int OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** results, int capacity,
                              std::uint32_t layerMask = LayerMask::AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Moves everything to its Transform now instead of at the next step (for queries right
    // after moving objects by hand).
    void SyncTransforms();

    void FixedStep(float fixedDeltaSeconds) override;
    void OnSceneClosing() override;

    // For benchmarks only: the btDiscreteDynamicsWorld behind this world, so that Bullet's own
    // queries can be timed against ours on the same objects. Nothing else may use it.
    void* NativeWorldForBenchmark() const;

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;

    void Attach(Collider& collider);
    // `endContacts`: deliver the exits of its contacts (not when only rebuilding it).
    void Detach(Collider& collider, bool endContacts);
    // Rebuilds a collider in place after its shape or trigger flag changed; contacts carry on.
    void Refresh(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    void Refresh(Rigidbody& body);
    Bounds BoundsOf(const Collider& collider) const;
    // A character controller swept through a trigger during a move: they touch at the next step.
    void NoteSweep(Collider& mover, Collider& trigger);
    BulletWorld& bullet() const { return *_bullet; }

    void AddOwnObject(Collider& collider);
    void RemoveOwnObject(Collider& collider);
    // Gives the body its shape from `collider` (none: a point) and puts it in the world.
    void Carry(Rigidbody& body, Collider* collider);
    void Uncarry(Rigidbody& body);
    Collider* ShapeFor(const Rigidbody& body) const;
    void SyncColliders();
    void SyncBodies();
    void WriteBackBodies();
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    CollisionMatrix _matrix;
    std::unique_ptr<BulletWorld> _bullet;
    std::unique_ptr<ContactTracker> _contacts;
    std::vector<Collider*> _colliders;  // in the order they entered
    std::vector<Rigidbody*> _bodies;
    std::vector<ContactReport> _touching;
    std::vector<ContactReport> _swept;
    bool _queriesHitTriggers = true;
    bool _closing = false;
};

}  // namespace engine
