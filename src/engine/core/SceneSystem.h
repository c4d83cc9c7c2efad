#pragma once
// A scene-wide facility stepped by the scene's frame loop next to the components: physics
// steps in FixedStep, tweens and timers advance in Update. Systems run in the order added.

namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the components' FixedUpdate, once per fixed step.
    virtual void FixedStep(float /*fixedDeltaSeconds*/) {}
    // After the components' Update.
    virtual void Update() {}
    // After the components' LateUpdate.
    virtual void LateUpdate() {}
    // Called just before the scene destroys its objects.
    virtual void OnSceneClosing() {}
};

}  // namespace engine
