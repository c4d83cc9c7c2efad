#pragma once
// The procedural animations of the game's blocky characters, the runner and the enemies. They
// expect this rig below the animated object (any part may be missing; its tracks are then
// skipped):
//
//   Model               the visible body, origin at the feet (leans, bobs, falls over)
//   Model/LeftLeg       hip pivots: the leg's mesh hangs below the pivot
//   Model/RightLeg
//   Model/LeftArm       shoulder pivots
//   Model/RightArm
//
// Rotations use the engine's axes: +x tilts forward, +z leans to the left.

#include "engine/render/AnimatorController.h"

#include <memory>

class CharacterAnimations {
public:
    static engine::AnimationClip Idle();
    static engine::AnimationClip RunCycle();
    static engine::AnimationClip HitFlinch();
    static engine::AnimationClip DeathFall();
    static engine::AnimationClip StrafeLeft();
    static engine::AnimationClip StrafeRight();

    // The player's runner: bool "IsMoving" switches Idle and Run; trigger "IsHit" plays the
    // flinch on a layer of its own, over whatever the legs are doing.
    static std::shared_ptr<const engine::AnimatorController> Runner();
    // Enemies: triggers "LeftStrafe" and "RightStrafe" walk sideways, "Die" falls over and
    // stays down.
    static std::shared_ptr<const engine::AnimatorController> Enemy();
};
