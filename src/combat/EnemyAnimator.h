#pragma once
// An animator that templates can author, playing the enemies' stock animations (strafes left and
// right on the "LeftStrafe" and "RightStrafe" triggers, the fall on "Die") on the usual blocky
// rig below it.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/Animator.h"
#include "runner/CharacterAnimations.h"

class EnemyAnimator : public engine::Animator {
public:
    void Awake() override { SetController(CharacterAnimations::Enemy()); }

    static void Describe(engine::TypeDescriptor<EnemyAnimator>& d) {
        d.Field("speed", &engine::Animator::speed).Range(0.0, 10.0);
    }
};
