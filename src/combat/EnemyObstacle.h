#pragma once
// A patrolling obstacle that bullets and skills can kill. It flashes to the hit colour for a
// tenth of a second of real time on every damage, shows its health on a bar, and strafes left
// or right as its patrolling part moves (a growing local x is MovingLeft). At death it pays
// IncomeMultiplier × EnemyEliminationReward once, shows the reward as a floating text, falls
// over in the death colour with its collider off, and after 5 s of real time its body is hidden.
// Its health is EnemyHealth of the configuration.
//
// So that a body lying on the road never fills the chase camera's lower screen, the dead
// enemy's model sinks into the road and shrinks away once it has fallen (well inside the 5 s),
// and a burst marks the kill.

#include "combat/ContinuesEffector.h"
#include "combat/EnemyObstacleState.h"
#include "combat/HealthDisplayHandler.h"
#include "combat/IAimable.h"
#include "combat/IProjectileTarget.h"
#include "combat/ObstacleDynamic.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class MeshRenderer;
class ParticleSystem;
}

class EnemyObstacle : public ObstacleDynamic, public IAimable, public IProjectileTarget {
public:
    // Authored.
    engine::Ref<engine::GameObject> aimPoint;
    engine::Ref<engine::MeshRenderer> visualRenderer;
    engine::Ref<HealthDisplayHandler> healthDisplayHandler;
    // Local to the visual renderer: where the money text appears.
    glm::vec3 fadingNotificationPoint{0.0f, 2.5f, 0.0f};
    // May be absent: the burst played, detached into the world, when the enemy dies.
    engine::Ref<engine::ParticleSystem> deathParticle;
    // May be absent: the part that sinks away after the fall (the body's model).
    engine::Ref<engine::GameObject> sinkingVisual;

    // After the fall, the model goes SinkDepth under its place and down to nothing in SinkSeconds.
    static constexpr float SinkDelaySeconds = 0.6f;
    static constexpr float SinkSeconds = 0.9f;
    static constexpr float SinkDepth = 1.2f;

    // IAimable
    engine::GameObject* GetParentObj() const override { return &gameObject(); }
    engine::Transform* GetAimPoint() const override;
    void SetAimPoint(engine::Transform* point) override;
    Health* GetHealth() const override { return ObstacleDynamic::GetHealth(); }
    ContinuesEffector* GetContinuesEffect() const override { return _continuesEffector.get(); }
    void SetBurningStatus(bool isActive) override;
    void SetBleedingStatus(bool isActive) override;

    // IProjectileTarget: health takes the rounded damage; the hit wears the projectile.
    ProjectileHitOrder HitOrder() const override { return ProjectileHitOrder::Enemy; }
    ProjectileHitOutcome TakeProjectileHit(Projectile& projectile, const engine::RaycastHit& hit) override;

    EnemyObstacleState State() const { return _enemyState; }
    // Stores and reports a state that differs from the current one.
    void UpdateEnemyState(EnemyObstacleState state);
    int MoneyReward() const { return _moneyReward; }

    engine::Event<EnemyObstacleState> OnEnemyObstacleStateUpdated;

    void Update() override;

    static void Describe(engine::TypeDescriptor<EnemyObstacle>& d);

protected:
    void OnInitialize() override;
    void OnDamaged() override;
    void OnBeforeDestroyedMethod() override;
    std::shared_ptr<Health> InitializeHealth() override;

private:
    // Death colour once dead, else the hit or the default colour.
    void SwapVisualColorProperty(bool isDamaged);
    // The burst and the sinking of a body that has just died.
    void PlayDeathLook();

    std::unique_ptr<ContinuesEffector> _continuesEffector;
    int _moneyReward = 0;
    EnemyObstacleState _enemyState = EnemyObstacleState::None;
    glm::vec3 _movingObjLastPosition{0.0f};
};
