#pragma once
// Plays an enemy's state on its animator: "LeftStrafe", "RightStrafe" and "Die" triggers. Every
// trigger is reset before the new one is set, so a strafe never lingers into the death fall.

#include "combat/EnemyObstacle.h"
#include "combat/EnemyObstacleState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
class Animator;
}

class EnemyObstacleAnimHandler : public engine::Component {
public:
    static constexpr const char* leftStrafeTriggerName = "LeftStrafe";
    static constexpr const char* rightStrafeTriggerName = "RightStrafe";
    static constexpr const char* dieTriggerName = "Die";

    // Authored.
    engine::Ref<engine::Animator> AnimationController;
    engine::Ref<::EnemyObstacle> EnemyObstacle;

    void SetAnimation(EnemyObstacleState state);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<EnemyObstacleAnimHandler>& d);

private:
    void ResetAllTriggers();
};
