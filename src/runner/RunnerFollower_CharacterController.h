#pragma once
// The follower that walks its object through the physics character controller on the same
// object, so the body stands on the road's collider and bumps into solid things instead of
// passing through them. Height is left to the physics: the body falls under gravity until it
// stands on something.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RunnerFollowerBase.h"

namespace engine {
class CharacterController;
}  // namespace engine

class RunnerFollower_CharacterController : public RunnerFollowerBase {
public:
    static void Describe(engine::TypeDescriptor<RunnerFollower_CharacterController>& d) {
        d.Base<RunnerFollowerBase>();
    }

protected:
    void OnInitialize() override {}
    // The controller is switched off for the jump, so the move is not swept as a collision.
    void OnTeleportToPosition(const glm::vec3& position, const glm::quat& rotation) override;
    void PostMovementUpdate() override;

private:
    engine::CharacterController* Controller();

    engine::Ref<engine::CharacterController> _characterController;
    float _verticalVelocity = 0.0f;
};
