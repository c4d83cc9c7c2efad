/*
 * Moves the body by the base class's horizontal velocity, with the vertical part replaced by a
 * fall speed built up here from frame to frame.
 */
#include "runner/RunnerFollower_CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

engine::CharacterController* RunnerFollower_CharacterController::Controller() {
    if (!_characterController) _characterController.Reset(GetComponent<engine::CharacterController>());
    return _characterController.get();
}

void RunnerFollower_CharacterController::OnTeleportToPosition(const glm::vec3& position, const glm::quat& rotation) {
    // A fall speed gathered at the old place must not carry over.
    _verticalVelocity = 0.0f;
    engine::CharacterController* controller = Controller();
    // Remembered so that a controller already disabled stays disabled after the jump.
    const bool wasEnabled = controller && controller->enabled();
    if (wasEnabled) controller->SetEnabled(false);
    transform().SetPositionAndRotation(position, rotation);
    if (wasEnabled) controller->SetEnabled(true);
}

void RunnerFollower_CharacterController::PostMovementUpdate() {
    engine::CharacterController* controller = Controller();
    if (!controller) return;
    const float dt = engine::Time::deltaTime();
    // With gravity -10 and 0.02-second frames, the airborne speed goes 0, -0.2, -0.4; standing
    // resets it.
    _verticalVelocity = controller->isGrounded() ? 0.0f : _verticalVelocity + engine::Physics::gravity().y * dt;
    glm::vec3 velocity = CurrentVelocity();
    velocity.y = _verticalVelocity;
    // Stored back so CurrentVelocity() includes the fall.
    SetCurrentVelocity(velocity);
    controller->Move(velocity * dt);
}
