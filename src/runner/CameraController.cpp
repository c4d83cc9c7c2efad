/*
 * Moves a camera that follows a target. The public fields hold the wanted view, and ChaseStep
 * eases the _current values towards them, or copies them when instant, before it places and aims
 * the camera. Initialize records the starting settings and the camera's clip and fog distances,
 * which the reset paths return to, so it has to run before them. UpdateShake prepares the shake
 * that ChaseStep adds last; ChaseStep itself does not advance it.
 */
#include "runner/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace {

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

// Drops the vertical part and scales the rest to length 1: (3, 4, 4) becomes (0.6, 0, 0.8). A
// direction pointing almost straight up or down gives the zero vector, so callers cannot count on
// unit length.
glm::vec3 Flatten(const glm::vec3& direction) {
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    const float length = glm::length(flat);
    return length < 0.00001f ? glm::vec3(0.0f) : flat / length;
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void CameraController::Describe(engine::TypeDescriptor<CameraController>& d) {
    d.Field("distance", &CameraController::distance);
    d.Field("height", &CameraController::height);
    d.Field("tiltAngle", &CameraController::tiltAngle).Range(-90.0, 90.0);
    d.Field("panAngle", &CameraController::panAngle).Range(-360.0, 360.0);
    d.Field("positionClampFactor", &CameraController::positionClampFactor);
    d.Field("finalOffset", &CameraController::finalOffset);
    d.Field("positionalTweenSpeed", &CameraController::positionalTweenSpeed).Range(0.0, 1000.0);
    d.Field("rotationalTweenSpeed", &CameraController::rotationalTweenSpeed).Range(0.0, 1000.0);
    d.Field("shakeAmount", &CameraController::shakeAmount);
    d.Field("shakeDuration", &CameraController::shakeDuration).Range(0.0, 60.0);
}

void CameraController::Initialize() {
    // The order must match the members of _orig. The shake settings are not recorded, so
    // ResetParameters leaves them alone.
    _orig = {distance,    height,      tiltAngle, panAngle, positionClampFactor, finalOffset, positionalTweenSpeed,
             rotationalTweenSpeed};
    if (engine::Camera* camera = GameCamera()) {
        _origNearClipDistance = camera->nearClipPlane;
        _origFarClipDistance = camera->farClipPlane;
        _origFogStartDistance = camera->fogStartDistance;
        _origFogEndDistance = camera->fogEndDistance;
    }
}

engine::Transform* CameraController::TargetTransform() const {
    engine::GameObject* target = _targetTransform.get();
    return target ? &target->transform() : nullptr;
}

engine::Transform* CameraController::PivotTransform() const {
    engine::GameObject* pivot = _pivotTransform.get();
    return pivot ? &pivot->transform() : nullptr;
}

// Keeps the owning game object, through which TargetTransform finds the transform again. Null
// clears the target, and the chase then leaves the camera where it is.
void CameraController::SetTarget(engine::Transform* target) {
    _targetTransform.Reset(target ? &target->gameObject() : nullptr);
}

void CameraController::SetPivot(engine::Transform* pivot) {
    _pivotTransform.Reset(pivot ? &pivot->gameObject() : nullptr);
}

// Looked up on first use and kept. While no camera is found the result is null and the next call
// searches again, so callers check it.
engine::Camera* CameraController::GameCamera() {
    if (!_gameCamera) _gameCamera.Reset(GetComponent<engine::Camera>());
    return _gameCamera.get();
}

glm::vec3 CameraController::FlatForwardVector() const { return Flatten(transform().forward()); }

glm::vec3 CameraController::FlatRightVector() const { return Flatten(transform().right()); }

// A distance left out returns to the value recorded by Initialize, not to the current one, so
// passing neither restores both planes and the fog.
void CameraController::SetNearFarClipPlaneDistance(std::optional<float> nearClipDistance,
                                                   std::optional<float> farClipDistance, bool adjustFog) {
    engine::Camera* camera = GameCamera();
    if (!camera) return;
    camera->nearClipPlane = nearClipDistance.value_or(_origNearClipDistance);
    camera->farClipPlane = farClipDistance.value_or(_origFarClipDistance);
    // Moves the fog to the far plane: a far distance of 200 gives fog from 200 to 200.01. The
    // small gap keeps start and end apart.
    if (farClipDistance && adjustFog) {
        camera->fogStartDistance = *farClipDistance;
        camera->fogEndDistance = *farClipDistance + 0.01f;
    } else {
        camera->fogStartDistance = _origFogStartDistance;
        camera->fogEndDistance = _origFogEndDistance;
    }
}

// Only the wanted values change here. The _current ones stay, so the camera eases back unless
// ForceUpdateInstantly follows.
void CameraController::ResetParameters() {
    distance = _orig.distance;
    height = _orig.height;
    tiltAngle = _orig.tiltAngle;
    panAngle = _orig.panAngle;
    positionClampFactor = _orig.positionClampFactor;
    finalOffset = _orig.finalOffset;
    positionalTweenSpeed = _orig.positionalTweenSpeed;
    rotationalTweenSpeed = _orig.rotationalTweenSpeed;
    _shakeVector = glm::vec3(0.0f);
}

// Restarts the full duration; calls during a shake do not add up.
void CameraController::ShakeCamera() { _shakeLeftTime = shakeDuration; }

void CameraController::UpdateShake() {
    if (_shakeLeftTime > 0.0f) {
        // Fades in proportion to the time left: with a duration of 0.5 s and 0.2 s left, the
        // strength is 0.4. A duration of zero gives no shake and avoids dividing by it.
        const float fade = shakeDuration > 0.0f ? std::clamp(_shakeLeftTime / shakeDuration, 0.0f, 1.0f) : 0.0f;
        _shakeVector = engine::Random::InsideUnitSphere() * shakeAmount * fade;
        // Subtracted after the vector is made, so the first update of a shake has full strength.
        _shakeLeftTime -= engine::Time::deltaTime();
    } else {
        _shakeLeftTime = 0.0f;
        _shakeVector = glm::vec3(0.0f);
    }
}

void CameraController::LateUpdate() {
    if (_targetTransform) ChaseStep(false);
}

void CameraController::ForceUpdateInstantly() {
    if (_targetTransform) ChaseStep(true);
}

void CameraController::ChaseStep(bool isInstant) {
    const engine::Transform* target = TargetTransform();
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    // The share of the remaining way covered in this step: speed 5 at 0.02 s gives 0.1. The clamp
    // to 1 stops a long frame or high speed from overshooting the goal.
    const float pf = std::clamp(positionalTweenSpeed * dt, 0.0f, 1.0f);
    const float rf = std::clamp(rotationalTweenSpeed * dt, 0.0f, 1.0f);

    if (isInstant) {
        _currentDistance = distance;
        _currentHeight = height;
        _currentTiltAngle = tiltAngle;
        _currentPanAngle = panAngle;
        _currentFinalOffset = finalOffset;
    } else {
        _currentDistance = Lerp(_currentDistance, distance, pf);
        _currentHeight = Lerp(_currentHeight, height, pf);
        _currentFinalOffset += (finalOffset - _currentFinalOffset) * pf;
        _currentTiltAngle = Lerp(_currentTiltAngle, tiltAngle, rf);
        // Angles are eased as plain numbers, so going from 350 to 10 turns back through 340
        // degrees, not on through 20.
        _currentPanAngle = Lerp(_currentPanAngle, panAngle, rf);
    }

    glm::vec3 followed = target->position();
    if (const engine::Transform* pivot = PivotTransform()) {
        // 0 keeps the view on the pivot and 100 on the target: with the pivot at x 0, the target
        // at x 4 and a factor of 50, the camera follows x 2. Without a pivot the target is
        // followed directly.
        const float fraction = std::clamp(static_cast<float>(positionClampFactor) / 100.0f, 0.0f, 1.0f);
        followed = pivot->position() + (followed - pivot->position()) * fraction;
    }
    const glm::vec3 lookAt = followed + WorldUp * _currentHeight;
    // The point is eased on top of the already eased height, so a height change arrives more
    // softly than a distance change.
    _currentTargetPosition = isInstant ? lookAt : _currentTargetPosition + (lookAt - _currentTargetPosition) * pf;

    // Applied from right to left: tilt about the x axis, pan about the up axis, then the target's
    // own rotation. That rotation is not eased, so a turning target swings the camera at once.
    _currentTargetRotation = target->rotation() * glm::angleAxis(glm::radians(_currentPanAngle), WorldUp) *
                             glm::angleAxis(glm::radians(_currentTiltAngle), glm::vec3(1.0f, 0.0f, 0.0f));

    engine::Transform& self = transform();
    // Steps back from the look-at point against the view direction: with no rotation, a point at
    // (0, 1, 0) and distance 10 put the camera at (0, 1, -10).
    self.SetLocalPosition(_currentTargetPosition - (_currentTargetRotation * glm::vec3(0.0f, 0.0f, 1.0f)) * _currentDistance);
    self.LookAt(_currentTargetPosition);

    // Read after LookAt, so the offset follows the new heading and not that of the last step.
    const glm::vec3 forward = FlatForwardVector();
    // For a forward of (0, 0, 1) the cross product is (-1, 0, 0), so a positive x offset then
    // moves towards negative x.
    const glm::vec3 offset = _currentFinalOffset.x * glm::cross(forward, WorldUp) + _currentFinalOffset.y * WorldUp +
                             _currentFinalOffset.z * forward;
    // Added after aiming, so offset and shake move the camera without turning it back to the
    // target. The next step sets the position afresh, so they do not pile up.
    self.Translate(offset + _shakeVector);
}
