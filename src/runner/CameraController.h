#pragma once
// The chase camera. It follows a target (the runner) and a pivot (the runner's road pivot on
// the road's centre line) from behind and above, at a framing of four numbers — distance back
// from the look-at point, height of that point, tilt down and pan around — plus a final
// offset. Between framings it glides, positions and angles at their own rates, after every
// other update of the frame; ForceUpdateInstantly() snaps (teleports snap the camera too).
//
// With a pivot it follows only part of the sideways steering: the followed point lies
// positionClampFactor percent of the way from the pivot to the target.
//
// It also narrows the far clip plane for the pre-ending stage and hides everything beyond it
// behind a sharp fog wall.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class CameraController : public engine::Component {
public:
    // The framing, written by the gameplay controller for each stage.
    float distance = 7.0f;
    float height = 2.0f;
    float tiltAngle = 20.0f;  // degrees about the right axis, looking down
    float panAngle = 0.0f;    // degrees about the up axis
    int positionClampFactor = 80;
    glm::vec3 finalOffset{0.0f};
    // Per second.
    float positionalTweenSpeed = 10.0f;
    float rotationalTweenSpeed = 1.0f;
    float shakeAmount = 0.7f;
    float shakeDuration = 1.0f;

    // Keeps the framing above for ResetParameters() and the camera's clip planes and fog for
    // SetNearFarClipPlaneDistance().
    void Initialize();

    engine::Transform* TargetTransform() const;
    engine::Transform* PivotTransform() const;
    void SetTarget(engine::Transform* target);
    void SetPivot(engine::Transform* pivot);

    // Each distance given replaces its clip plane, each missing one restores the recorded one.
    // A given far distance with adjustFog puts a fog wall there; otherwise the recorded fog
    // range returns.
    void SetNearFarClipPlaneDistance(std::optional<float> nearClipDistance, std::optional<float> farClipDistance,
                                     bool adjustFog);
    // The framing now, without smoothing (when there is a target).
    void ForceUpdateInstantly();
    // The framing recorded at Initialize(); no shake.
    void ResetParameters();

    void ShakeCamera();
    // One frame of shake: a random jolt fading over shakeDuration. Nothing runs it each frame.
    void UpdateShake();

    // The camera on this object, or null.
    engine::Camera* GameCamera();
    // The camera's forward and right flattened onto the ground and normalised (zero when
    // they point almost straight down or up).
    glm::vec3 FlatForwardVector() const;
    glm::vec3 FlatRightVector() const;

    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<CameraController>& d);

private:
    struct Framing {
        float distance, height, tiltAngle, panAngle;
        int positionClampFactor;
        glm::vec3 finalOffset;
        float positionalTweenSpeed, rotationalTweenSpeed;
    };

    void ChaseStep(bool isInstant);

    engine::Ref<engine::GameObject> _targetTransform;
    engine::Ref<engine::GameObject> _pivotTransform;
    engine::Ref<engine::Camera> _gameCamera;
    float _currentDistance = 7.0f;
    float _currentHeight = 2.0f;
    float _currentTiltAngle = 20.0f;
    float _currentPanAngle = 0.0f;
    glm::vec3 _currentFinalOffset{0.0f};
    glm::vec3 _currentTargetPosition{0.0f};
    glm::quat _currentTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Framing _orig{7.0f, 2.0f, 20.0f, 0.0f, 80, glm::vec3(0.0f), 10.0f, 1.0f};
    float _origNearClipDistance = 0.3f;
    float _origFarClipDistance = 1000.0f;
    float _origFogStartDistance = 40.0f;
    float _origFogEndDistance = 140.0f;
    float _shakeLeftTime = 0.0f;
    glm::vec3 _shakeVector{0.0f};
};
