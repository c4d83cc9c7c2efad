/*
 * Forwards each state change reported by the enemy to the animator as a trigger. Start subscribes
 * SetAnimation to the enemy's event, SetAnimation clears the triggers and sets the one for the new
 * state, and OnDestroy clears them a last time.
 */
#include "combat/EnemyObstacleAnimHandler.h"

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

void EnemyObstacleAnimHandler::Describe(engine::TypeDescriptor<EnemyObstacleAnimHandler>& d) {
    d.Field("AnimationController", &EnemyObstacleAnimHandler::AnimationController);
    d.Field("EnemyObstacle", &EnemyObstacleAnimHandler::EnemyObstacle);
}

void EnemyObstacleAnimHandler::Start() {
    // The leading :: is needed because the member of the same name hides the class inside this
    // scope.
    if (::EnemyObstacle* enemy = EnemyObstacle.get()) {
        enemy->OnEnemyObstacleStateUpdated.Subscribe(*this, [this](EnemyObstacleState s) { SetAnimation(s); });
    }
}

void EnemyObstacleAnimHandler::ResetAllTriggers() {
    engine::Animator* animator = AnimationController.get();
    // The parameter list belongs to the controller, so an animator without one has nothing to
    // reset.
    if (!animator || !animator->controller()) return;
    for (const engine::AnimatorParameter& parameter : animator->controller()->parameters) {
        if (parameter.type == engine::AnimatorParameter::Type::Trigger) animator->ResetTrigger(parameter.name);
    }
}

void EnemyObstacleAnimHandler::SetAnimation(EnemyObstacleState state) {
    ResetAllTriggers();
    engine::Animator* animator = AnimationController.get();
    if (!animator) return;
    switch (state) {
        case EnemyObstacleState::Death: animator->SetTrigger(dieTriggerName); break;
        case EnemyObstacleState::MovingRight: animator->SetTrigger(rightStrafeTriggerName); break;
        case EnemyObstacleState::MovingLeft: animator->SetTrigger(leftStrafeTriggerName); break;
        // None sets nothing, so its whole effect is the reset above.
        case EnemyObstacleState::None: break;
    }
}

void EnemyObstacleAnimHandler::OnDestroy() { ResetAllTriggers(); }
