#pragma once
// An animator that templates can author, playing the runner's animations (run, hit flinch,
// death fall; see PlayerAnimatorController::RunnerAnimations) on the usual blocky rig below it.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/Animator.h"
#include "runner/PlayerAnimatorController.h"

class RunnerAnimator : public engine::Animator {
public:
    void Awake() override { SetController(PlayerAnimatorController::RunnerAnimations()); }

    static void Describe(engine::TypeDescriptor<RunnerAnimator>& d) {
        d.Field("speed", &engine::Animator::speed).Range(0.0, 10.0);
    }
};
