/*
 * Passes the character's state to its animator as parameters and builds the runner controller that
 * reacts to death. The setters do nothing without an animator. RunnerAnimations() adds a
 * parameter, a clip and a layer that refer to each other by name, so the names must stay in step.
 */
#include "runner/PlayerAnimatorController.h"

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "runner/CharacterAnimations.h"

void PlayerAnimatorController::Describe(engine::TypeDescriptor<PlayerAnimatorController>& d) {
    d.Field("animator", &PlayerAnimatorController::_animator).Required();
}

void PlayerAnimatorController::SetHitAnim() {
    if (engine::Animator* a = _animator.get()) a->SetTrigger(IsHitParameter);
}

void PlayerAnimatorController::SetMovingAnim(bool isMoving) {
    if (engine::Animator* a = _animator.get()) a->SetBool(IsMovingParameter, isMoving);
}

// A bool that nothing here resets, unlike the hit trigger, so the dead state holds.
void PlayerAnimatorController::SetDeathAnim() {
    if (engine::Animator* a = _animator.get()) a->SetBool(IsDeadParameter, true);
}

std::shared_ptr<const engine::AnimatorController> PlayerAnimatorController::RunnerAnimations() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        // Extends a copy, once, on the first call; later calls return the same controller.
        auto c = std::make_shared<engine::AnimatorController>(*CharacterAnimations::Runner());
        c->parameters.push_back({IsDeadParameter, engine::AnimatorParameter::Type::Bool, 0.0f});
        c->clips.push_back(CharacterAnimations::DeathFall());
        // On a layer of its own, over whatever the legs were doing; the fall does not loop, so
        // the body stays down.
        engine::AnimatorLayer death{"Death", {{"Alive", "", 1.0f}, {"Dead", "DeathFall", 1.0f}}, {}, "Alive", 1.0f};
        // The layer's one transition leads from Alive to Dead, with none back.
        death.transitions.push_back(
            {"Alive", "Dead", {{IsDeadParameter, engine::AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f, 0.05f, false});
        c->layers.push_back(std::move(death));
        return c;
    }();
    return controller;
}
