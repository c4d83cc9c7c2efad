#pragma once
// The sweeps behind CharacterController::Move: collide-and-slide of the controller's capsule
// through the Bullet world in three passes (up by the step height, across, down again), after
// pushing the capsule out of anything it was left inside. Solids are the controller's layer
// matrix peers outside its own object tree; triggers never block. A solid whose collider carries
// a GroundSurface is met through that surface's plane, in closed form, and never through
// Bullet. Only names Bullet's types, so that it stays free of Bullet's headers.

#include "engine/physics/GroundSurface.h"

#include <glm/glm.hpp>

#include <vector>

class btCollisionObject;
class btConvexShape;

namespace engine {

class BulletWorld;
class Collider;

class CharacterMover {
public:
    struct Settings {
        float skinWidth = 0.08f;
        float stepOffset = 0.3f;
        float slopeLimitDegrees = 45.0f;
        bool wasGrounded = false;
    };
    // Flag bits as CharacterController::CollisionFlags.
    static constexpr unsigned Sides = 1;
    static constexpr unsigned Above = 2;
    static constexpr unsigned Below = 4;

    // A solid that one of a move's sweeps may meet, with the box of its broadphase leaf.
    struct Nearby {
        btCollisionObject* object = nullptr;
        glm::vec3 leafMin{0.0f};
        glm::vec3 leafMax{0.0f};
        // The surface the solid is walked on through, if it has one, with its object's frame.
        const GroundSurface* ground = nullptr;
        glm::mat4 toWorld{1.0f};
        glm::mat4 toLocal{1.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        // The surface's world plane at the last place asked about across the ground (the
        // answer is the same at any height there): a move's passes ask where it starts and
        // where it ends only.
        bool asked = false;
        bool onGround = false;
        glm::vec3 askedAt{0.0f};
        GroundSurface::Plane plane;
    };

    // `self` is the controller's collision object, carrying its capsule. `nearby` is kept by the
    // caller from move to move, so that a move allocates nothing once it has grown.
    CharacterMover(const BulletWorld& world, const Collider& controller, btCollisionObject& self,
                   const Settings& settings, std::vector<Nearby>& nearby);

    // Moves the capsule's centre from `start` by `motion`; returns where it ends and sets the
    // flags of what it touched.
    glm::vec3 Move(const glm::vec3& start, const glm::vec3& motion, unsigned& flags) const;
    // Up to `capacity` triggers the capsule passes on the straight way from `start` to `end`.
    int SweptTriggers(const glm::vec3& start, const glm::vec3& end, Collider** results, int capacity) const;

private:
    struct Hit {
        bool found = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
    };
    enum class Pass { Vertical, Across };

    // One try of the three passes, stepping up by `lift`; `steep` tells whether the step ended
    // on something too steep to stand on (then the step was not a step).
    glm::vec3 Passes(glm::vec3 position, const glm::vec3& motion, float lift, unsigned& flags, bool& steep) const;
    // Gathers the solids whose leaves lie within `reach` of the capsule at `position`.
    void GatherNearby(const glm::vec3& position, float reach) const;
    // The world plane of a nearby solid's surface at the capsule centred at `position`; false
    // where the surface does not reach or the centre is below it.
    bool GroundPlane(Nearby& nearby, const glm::vec3& position, GroundSurface::Plane& plane) const;
    // How far the capsule centred at `position` clears a plane: negative when sunk into it.
    float Clearance(const GroundSurface::Plane& plane, const glm::vec3& position) const;
    // The first solid in the way of `motion` from `from`, looking `skinWidth` further; it must
    // stay within the reach last gathered.
    Hit Sweep(const glm::vec3& from, const glm::vec3& motion) const;
    // Moves as far as it can; `last` is the last surface touched, if any.
    glm::vec3 Slide(glm::vec3 position, glm::vec3 motion, Pass pass, unsigned& flags, Hit* last = nullptr) const;
    glm::vec3 Depenetrate(glm::vec3 position) const;
    void Classify(const glm::vec3& normal, unsigned& flags) const;
    bool Walkable(const glm::vec3& normal) const;
    void Place(const glm::vec3& position) const;

    const BulletWorld& _world;
    const Collider& _controller;
    btCollisionObject& _self;
    const btConvexShape& _shape;
    Settings _settings;
    float _walkableNormalY;
    std::vector<Nearby>& _nearby;
    // Where and how far the nearby solids were last gathered.
    mutable glm::vec3 _gatheredAt{0.0f};
    mutable float _gatheredReach = -1.0f;
    // The capsule's box about its centre, its radius and half its straight part.
    glm::vec3 _shapeMin{0.0f};
    glm::vec3 _shapeMax{0.0f};
    float _radius = 0.0f;
    float _halfHeight = 0.0f;
};

}  // namespace engine
