#pragma once
// The character's side of its animation: sets the animator's "IsMoving" while running, fires
// "IsHit" on an obstacle hit and sets "IsDead" when the character dies (the runner's animator
// controller, RunnerAnimations(), plays run, flinch and fall for them).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>

namespace engine {
class Animator;
struct AnimatorController;
}  // namespace engine

class PlayerAnimatorController : public engine::Component {
public:
    static constexpr const char* IsMovingParameter = "IsMoving";
    static constexpr const char* IsHitParameter = "IsHit";
    static constexpr const char* IsDeadParameter = "IsDead";

    void SetHitAnim();
    void SetMovingAnim(bool isMoving);
    void SetDeathAnim();

    engine::Animator* animator() const { return _animator.get(); }

    // The stock runner (idle, run, hit flinch) with a fall on "IsDead" that stays down.
    static std::shared_ptr<const engine::AnimatorController> RunnerAnimations();

    static void Describe(engine::TypeDescriptor<PlayerAnimatorController>& d);

private:
    engine::Ref<engine::Animator> _animator;
};
