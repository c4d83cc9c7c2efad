/*
 * Runs a patrolling obstacle from set-up to death. Set-up wires the health's events to this
 * object, then starts the patrol and the spin. A touch of the character goes through Health, whose
 * OnDie leads back to OnBeforeDestroyedMethod, where the patrol ends.
 */
#include "combat/ObstacleDynamic.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

void ObstacleDynamic::Describe(engine::TypeDescriptor<ObstacleDynamic>& d) {
    d.Field("movingObject", &ObstacleDynamic::movingObject);
    d.Field("rotator", &ObstacleDynamic::rotator);
    d.Field("start", &ObstacleDynamic::start);
    d.Field("end", &ObstacleDynamic::end);
    d.Field("moveSpeed", &ObstacleDynamic::moveSpeed).Range(0, 100);
}

std::shared_ptr<Health> ObstacleDynamic::InitializeHealth() {
    return std::make_shared<Health>(static_cast<float>(CombatConfigs::Get().ObstacleHitCount));
}

void ObstacleDynamic::OnInitialize() {
    // Health from an earlier set-up is kept, so its remaining points carry over.
    if (!_health) _health = InitializeHealth();
    _health->OnDie.Subscribe(*this, [this] { OnBeforeDestroyedMethod(); });
    _health->OnHealthUpdated.Subscribe(*this, [this](float) { OnDamaged(); });
    _isAlive = true;
    StartPatrolTween();
    if (ObstacleRotator* spinner = rotator.get()) {
        spinner->StartRotation();
    } else {
        engine::Log::Warning("Obstacle \"{}\" has no rotator; it stays still", gameObject().name());
    }
}

void ObstacleDynamic::StartPatrolTween() {
    engine::GameObject* moving = movingObject.get();
    if (!moving) return;
    const glm::vec3 from = engine::Random::Value() < 0.5f ? end : start;
    // The target is worked out from the point already drawn, so the two cannot come from different
    // random draws: starting at start gives end, starting at end gives start.
    const glm::vec3 to = glm::all(glm::lessThan(glm::abs(from - start), glm::vec3(1e-5f))) ? end : start;
    moving->transform().SetLocalPosition(from);
    // The part has already been placed, so an obstacle without speed still stands at its drawn
    // end.
    if (moveSpeed <= 0.0f) return;
    _patrolTweener.Kill();
    // moveSpeed stands where a duration would go; SetSpeedBased makes it units per second, so a
    // longer path takes longer.
    _patrolTweener = engine::Tweens::LocalMove(moving->transform(), to, moveSpeed)
                         .SetSpeedBased()
                         .SetEase(ease)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetLink(*moving);
}

void ObstacleDynamic::OnTriggerEnter(engine::Collider& other) {
    if (!_health || !IsMainPlayer(other)) return;
    _health->Damage(1.0f, DamageInfo());
    OnDamaged();
}

void ObstacleDynamic::OnBeforeDestroyedMethod() {
    // Cleared before the base raises the event, so listeners already see the obstacle as dead.
    _isAlive = false;
    ObstacleBase::OnBeforeDestroyedMethod();
    _patrolTweener.Pause();
    _patrolTweener.Kill();
    _patrolTweener = {};
}

void ObstacleDynamic::OnDestroy() {
    ObstacleBase::OnDestroy();
    _patrolTweener.Kill();
    // A health bar may still hold the health; it must not call back into this obstacle.
    if (_health) _health->Dispose();
}
