/*
 * Moves a character by a requested motion and keeps the resulting contact flags for the next move.
 * Move lets a CharacterMover work out the end point, applies the displacement to the transform,
 * then brings the Bullet object and its bounds up to date. Long moves also report the triggers
 * crossed to the physics world.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// More triggers than this crossed in one move is not a thing the game builds.
constexpr int kMaxSweptTriggers = 16;

}  // namespace

CharacterController::CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    PhysicsWorld* physics = world();
    if (!physics) {
        if (!_warnedOutsideWorld) {
            Log::Warning("CharacterController on \"{}\" cannot move: it is not in a physics world", gameObject().name());
            _warnedOutsideWorld = true;
        }
        return CollisionFlags::None;
    }
    BulletCollider& capsule = native();
    BulletWorld& bullet = physics->bullet();
    Transform& t = transform();
    // The mover works from the shape's origin, which need not coincide with the transform's
    // position.
    const glm::vec3 start = ToGlm(capsule.ShapePose(t.position(), t.rotation()).getOrigin());

    CharacterMover::Settings settings;
    settings.skinWidth = _skinWidth;
    settings.stepOffset = _stepOffset;
    settings.slopeLimitDegrees = _slopeLimit;
    // Still the previous move's result, since _flags is only overwritten after the mover has run.
    settings.wasGrounded = isGrounded();
    const CharacterMover mover(bullet, *this, capsule.object(), settings, _nearby);
    unsigned flags = 0;
    const glm::vec3 end = mover.Move(start, motion, flags);
    _flags = static_cast<CollisionFlags>(flags);

    // Adding the difference keeps the shape's offset: position y 0 with start y 1 and end y 1.3
    // gives 0.3.
    t.SetPosition(t.position() + (end - start));
    capsule.FollowTransform();
    bullet.UpdateBounds(capsule.object());

    // Only a move longer than the radius can jump clean over a trigger between two steps.
    if (glm::length(end - start) > _radius) {
        // The length tested is the distance achieved, not requested: with radius 0.5, a motion of
        // 2 stopped after 0.3 skips this sweep.
        std::array<Collider*, kMaxSweptTriggers> crossed{};
        const int count = mover.SweptTriggers(start, end, crossed.data(), kMaxSweptTriggers);
        for (int i = 0; i < count; ++i) physics->NoteSweep(*this, *crossed[static_cast<std::size_t>(i)]);
    }
    return _flags;
}

bool CharacterController::isGrounded() const {
    return (static_cast<unsigned>(_flags) & static_cast<unsigned>(CollisionFlags::Below)) != 0;
}

void CharacterController::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = std::max(0.0f, height);
    ShapeChanged();
}

void CharacterController::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

// Slope limit, step offset and skin width are copied into the settings on every Move, so changing
// them needs no ShapeChanged.
void CharacterController::SetSlopeLimit(float degrees) { _slopeLimit = std::clamp(degrees, 0.0f, 90.0f); }

void CharacterController::SetStepOffset(float height) { _stepOffset = std::max(0.0f, height); }

void CharacterController::SetSkinWidth(float width) { _skinWidth = std::max(0.0f, width); }

void CharacterController::DescribeShape(ShapeBuilder& builder) const { builder.UprightCapsule(_center, _radius, _height); }

}  // namespace engine
