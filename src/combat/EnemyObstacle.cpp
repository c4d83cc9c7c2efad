/*
 * Runs an enemy from set-up to death. OnInitialize prepares reward, effect flags, colour and
 * health bar; Update turns the patrolling part's movement into strafe states; a projectile hit
 * goes to Health, and the damage and death hooks answer with the flash, the payment and the fall.
 * The state event links this logic to its listeners, and Death is the last state they hear.
 * Delayed work is linked to the object it touches.
 */
#include "combat/EnemyObstacle.h"

#include "combat/CombatConfigs.h"
#include "combat/ObstacleReward.h"
#include "combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float HitFlashSeconds = 0.1f;
constexpr float BodyHiddenAfterDeathSeconds = 5.0f;

}  // namespace

void EnemyObstacle::Describe(engine::TypeDescriptor<EnemyObstacle>& d) {
    d.Base<ObstacleDynamic>();
    d.Field("aimPoint", &EnemyObstacle::aimPoint);
    d.Field("visualRenderer", &EnemyObstacle::visualRenderer);
    d.Field("healthDisplayHandler", &EnemyObstacle::healthDisplayHandler);
    d.Field("fadingNotificationPoint", &EnemyObstacle::fadingNotificationPoint);
    d.Field("deathParticle", &EnemyObstacle::deathParticle);
    d.Field("sinkingVisual", &EnemyObstacle::sinkingVisual);
}

engine::Transform* EnemyObstacle::GetAimPoint() const {
    engine::GameObject* point = aimPoint.get();
    return point ? &point->transform() : nullptr;
}

void EnemyObstacle::SetAimPoint(engine::Transform* point) { aimPoint.Reset(point ? &point->gameObject() : nullptr); }

// The flags exist only from OnInitialize on; a call before that is ignored.
void EnemyObstacle::SetBurningStatus(bool isActive) {
    if (_continuesEffector) _continuesEffector->SetBurningStatus(isActive);
}

void EnemyObstacle::SetBleedingStatus(bool isActive) {
    if (_continuesEffector) _continuesEffector->SetBleedingStatus(isActive);
}

std::shared_ptr<Health> EnemyObstacle::InitializeHealth() {
    return std::make_shared<Health>(static_cast<float>(CombatConfigs::Get().EnemyHealth));
}

void EnemyObstacle::OnInitialize() {
    ObstacleDynamic::OnInitialize();
    _moneyReward = CombatConfigs::Get().EnemyEliminationReward;
    _continuesEffector = std::make_unique<ContinuesEffector>();
    // Taking the starting position here keeps the first Update from reading the part's offset from
    // zero as a movement.
    if (engine::GameObject* moving = movingObject.get()) _movingObjLastPosition = moving->transform().localPosition();
    SwapVisualColorProperty(false);
    // A bar built by its view at run time cannot be named in the template; it is found below.
    if (!healthDisplayHandler) healthDisplayHandler.Reset(gameObject().GetComponentInChildren<HealthDisplayHandler>(true));
    if (HealthDisplayHandler* bar = healthDisplayHandler.get()) bar->Initialize(_health);
}

void EnemyObstacle::UpdateEnemyState(EnemyObstacleState state) {
    if (state == _enemyState) return;
    _enemyState = state;
    OnEnemyObstacleStateUpdated.Raise(state);
}

// Compares local x with the previous frame: going from 1.0 to 1.2 gives MovingLeft, from 1.2 to
// 1.0 MovingRight. An equal x, as during a pause, keeps the last state, so a strafe is not
// reported again when the same direction resumes.
void EnemyObstacle::Update() {
    if (!IsInitialized() || !IsAlive()) return;
    engine::GameObject* moving = movingObject.get();
    if (!moving) return;
    const glm::vec3 position = moving->transform().localPosition();
    if (position.x > _movingObjLastPosition.x) {
        if (_enemyState != EnemyObstacleState::MovingLeft) UpdateEnemyState(EnemyObstacleState::MovingLeft);
    } else if (position.x < _movingObjLastPosition.x) {
        if (_enemyState != EnemyObstacleState::MovingRight) UpdateEnemyState(EnemyObstacleState::MovingRight);
    }
    _movingObjLastPosition = position;
}

void EnemyObstacle::SwapVisualColorProperty(bool isDamaged) {
    engine::MeshRenderer* renderer = visualRenderer.get();
    if (!renderer) return;
    const GameConfigs& configs = CombatConfigs::Get();
    // Death wins over isDamaged, so a dead enemy gets the death colour whichever flag is passed.
    if (!IsAlive()) {
        renderer->SetColorOverride(configs.EnemyDeathMaterial);
    } else {
        renderer->SetColorOverride(isDamaged ? configs.EnemyHitMaterial : configs.EnemyDefaultMaterial);
    }
}

void EnemyObstacle::OnDamaged() {
    SwapVisualColorProperty(true);
    engine::Tweens::DelayedCall(
        HitFlashSeconds,
        [this] {
            // The enemy may have died during the flash, and its death colour is already set by
            // then.
            if (IsAlive()) SwapVisualColorProperty(false);
        },
        true)
        .SetLink(gameObject());
}

void EnemyObstacle::OnBeforeDestroyedMethod() {
    ObstacleDynamic::OnBeforeDestroyedMethod();
    _continuesEffector = std::make_unique<ContinuesEffector>();
    // Together with the state change below, this guard makes the reward and the death effects
    // happen once, even if the hook runs again. The state must be set before paying.
    if (_enemyState == EnemyObstacleState::Death) return;
    UpdateEnemyState(EnemyObstacleState::Death);

    engine::MeshRenderer* renderer = visualRenderer.get();
    // The text point is local to the renderer, so it goes through that transform; without a
    // renderer the obstacle's own transform stands in.
    const engine::Transform& notificationFrame = renderer ? renderer->transform() : transform();
    ObstacleReward::Pay(_moneyReward, transform().position(), notificationFrame.TransformPoint(fadingNotificationPoint));

    SwapVisualColorProperty(false);
    if (engine::GameObject* moving = movingObject.get()) {
        if (auto* collider = moving->GetComponent<engine::Collider>()) collider->SetEnabled(false);
        engine::Tweens::DelayedCall(
            BodyHiddenAfterDeathSeconds,
            [this] {
                // The reference is read again when the call fires, since the body may be gone
                // after the wait.
                if (engine::GameObject* body = movingObject.get()) body->SetActive(false);
            },
            true)
            .SetLink(*moving);
    }
    PlayDeathLook();
    // Clearing comes after Death was raised above, so listeners get that state and then nothing
    // more.
    OnEnemyObstacleStateUpdated.Clear();
}

void EnemyObstacle::PlayDeathLook() {
    if (engine::ParticleSystem* burst = deathParticle.get()) {
        // Detached with its world placement kept, so sinking, shrinking or hiding the body cannot
        // take the burst along; having no parent left, it destroys itself when it stops.
        burst->transform().SetParent(nullptr, true);
        burst->stopAction = engine::ParticleSystem::StopAction::Destroy;
        burst->Play();
    }
    engine::GameObject* visual = sinkingVisual.get();
    if (!visual) return;
    engine::Transform& t = visual->transform();
    // The target is relative to where the model is now: a local y of 0 ends at -1.2. Move and
    // scale run together after the 0.6 s delay and end at 1.5 s, ahead of the hiding at 5 s.
    const glm::vec3 sunk = t.localPosition() - glm::vec3(0.0f, SinkDepth, 0.0f);
    engine::Tweens::CreateSequence()
        .AppendInterval(SinkDelaySeconds)
        .Append(engine::Tweens::LocalMove(t, sunk, SinkSeconds).SetEase(engine::Ease::InQuad))
        .Join(engine::Tweens::Scale(t, 0.0f, SinkSeconds).SetEase(engine::Ease::InQuad))
        .SetLink(*visual);
}

ProjectileHitOutcome EnemyObstacle::TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& /*hit*/) {
    // Health takes the rounded damage, while the record keeps the projectile's damage cut to a
    // whole number: 7.6 is recorded as 7.
    if (Health* health = GetHealth()) health->Damage(projectile.RoundedDamage(), DamageInfo(&projectile.gameObject(), &gameObject(), static_cast<int>(projectile.GetProjectileDamage())));
    return {true, false};
}
