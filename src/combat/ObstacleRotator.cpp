/*
 * Drives an endless spin with one relative tween that turns a full circle per loop.
 */
#include "combat/ObstacleRotator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <cmath>

void ObstacleRotator::Describe(engine::TypeDescriptor<ObstacleRotator>& d) {
    d.Field("rotatingObject", &ObstacleRotator::rotatingObject);
    d.Field("rotationAxis", &ObstacleRotator::rotationAxis);
    d.Field("rotationSpeed", &ObstacleRotator::rotationSpeed).Range(-3600, 3600);
}

glm::vec3 ObstacleRotator::AxisVector() const {
    switch (rotationAxis) {
        case Axis::X: return {1, 0, 0};
        case Axis::Y: return {0, 1, 0};
        case Axis::Z: return {0, 0, 1};
    }
    return {0, 1, 0};
}

void ObstacleRotator::StartRotation() {
    engine::GameObject* target = rotatingObject.get();
    if (!target) return;
    // The old spin ends before the speed is checked, so restarting with a speed of zero stops the
    // part.
    _rotationTweener.Kill();
    // A speed of zero would make an endless loop of no length.
    if (rotationSpeed == 0.0f) return;
    // The sign goes into the angle because the tween's speed must be positive: -90 gives a turn of
    // -360 degrees at 90 per second, 4 seconds a loop.
    const float degreesPerLoop = rotationSpeed > 0.0f ? 360.0f : -360.0f;
    _rotationTweener = engine::Tweens::LocalRotate(target->transform(), AxisVector() * degreesPerLoop,
                                                   std::abs(rotationSpeed), engine::Tweens::RotateMode::FastBeyond360)
                           .SetRelative()
                           .SetSpeedBased()
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Incremental);
}

void ObstacleRotator::StopRotation() {
    // The paused tween is kept, but StartRotation does not resume it; it kills it and builds a new
    // one.
    if (_rotationTweener.IsActive() && _rotationTweener.IsPlaying()) _rotationTweener.Pause();
}

// This tween is not linked to its target, so it has to be ended here.
void ObstacleRotator::OnDestroy() { _rotationTweener.Kill(); }
