/*
 * Adds the whole velocity, height included, times the frame time to the position.
 */
#include "runner/RunnerFollower_Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void RunnerFollower_Transform::PostMovementUpdate() {
    transform().SetPosition(transform().position() + CurrentVelocity() * engine::Time::deltaTime());
}
