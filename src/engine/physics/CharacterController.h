#pragma once
// A capsule that walks. Move(motion) slides it along whatever solid it bumps into and never
// through one: it climbs ledges up to `stepOffset` high while on the ground, walks up slopes up
// to `slopeLimit` degrees and treats steeper ones as walls, and keeps `skinWidth` of air between
// itself and what it stands on or against. It stays upright whatever its object's rotation.
// Gravity is the caller's business: add it to the motion while not isGrounded. A solid whose
// collider carries a GroundSurface (a road) is walked on through that surface alone.
//
// It is a collider like any other: triggers report it and rays hit it. A single move longer
// than its radius is also swept for triggers, so a slow frame cannot carry it through a thin
// trigger unnoticed: a trigger crossed that way is entered at the next physics step (and left
// at the one after unless still touched). Touching static colliders reports nothing; dynamic
// bodies it walks into are pushed and report collisions.

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine {

class CharacterController : public Collider {
public:
    // Which sides of the capsule touched something during the last move; combine with |.
    enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    // Moves by `motion` (world units, this frame). Does nothing, with a warning, outside a world.
    CollisionFlags Move(const glm::vec3& motion);
    // Whether the last move ended standing on something.
    bool isGrounded() const;
    CollisionFlags collisionFlags() const { return _flags; }

    float radius() const { return _radius; }
    // Negative values are taken as 0 for the sizes below.
    void SetRadius(float radius);
    // Whole length including both caps.
    float height() const { return _height; }
    void SetHeight(float height);
    // The capsule's centre relative to the object's position (local units).
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    // Degrees, 0..90.
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float height);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width);

private:
    void DescribeShape(ShapeBuilder& builder) const override;
    bool CanShapeRigidbody() const override { return false; }

    float _radius = 0.5f;
    float _height = 2.0f;
    glm::vec3 _center{0.0f};
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    CollisionFlags _flags = CollisionFlags::None;
    bool _warnedOutsideWorld = false;
    // The mover's list of solids near a move, kept so that moves do not allocate.
    std::vector<CharacterMover::Nearby> _nearby;
};

}  // namespace engine
