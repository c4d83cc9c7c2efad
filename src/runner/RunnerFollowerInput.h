#pragma once
// Turns a finger drag into a follower's steering: the horizontal distance the pointer moved
// this frame, in inches, divided by `inputRadiusInch` and capped at 1, so a drag feels the same
// on every screen density. Holding still gives no input; only the horizontal drag steers.
//
// While the input is active the follower also gets its forward input (1 while the follower
// itself is active); while inactive the follower gets nothing and neither steers nor runs.
// A screen that reports no density is taken to have FallbackDpi.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RunnerFollowerBase.h"

#include <glm/glm.hpp>

class RunnerFollowerInput : public engine::Component {
public:
    // The density phones report as their baseline.
    static constexpr float FallbackDpi = 160.0f;

    // Authored; the character overwrites the radius with its configured value.
    float inputRadiusInch = 2.0f;
    bool autoActivate = false;

    RunnerFollowerBase* runnerFollower() const { return _runnerFollower.get(); }
    void SetRunnerFollower(RunnerFollowerBase* follower) { _runnerFollower.Reset(follower); }

    bool IsActive() const { return _isActive; }
    void SetActiveState(bool isActive) { _isActive = isActive; }

    // This frame's drag as steering input, from the pointer (and records the pointer).
    glm::vec2 ReadDragInput();

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeDescriptor<RunnerFollowerInput>& d);

private:
    engine::Ref<RunnerFollowerBase> _runnerFollower;
    bool _isActive = false;
    glm::vec3 _preMousePosition{0.0f};
};
