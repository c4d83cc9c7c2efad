/*
 * Spreads part of a bullet's damage to the targets around the point of impact, then shows a burst
 * there. OnInitialize builds the layer mask that limits the sphere query, and OnProjectileHit
 * reuses one fixed result buffer for its queries. Damage comes first and is not throttled;
 * _lastBurstTime holds back only the particle.
 */
#include "squad/skills/ExplosionSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/DamageInfo.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "combat/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/TagsAndLayers.h"
#include "squad/skills/SkillEffects.h"
#include "utilities/PoolManager.h"
#include "utilities/PoolTagPair.h"

void ExplosionSkill::OnInitialize() {
    _overlapSphereResults.fill(nullptr);
    _aimableLayerMask = engine::LayerMask::Bit(TagsAndLayers::EnemyLayerIndex()) |
                        engine::LayerMask::Bit(TagsAndLayers::PreEndingBreakableLayerIndex());
}

// Starting one interval in the past lets a hit at time zero show its burst: 0 − (−1/30) is not
// below 1/30.
void ExplosionSkill::OnActivated(MainPlayerController* /*mainPlayerController*/) {
    // A new game's clock starts again at zero.
    _lastBurstTime = -MinBurstInterval;
}

void ExplosionSkill::OnProjectileHit(Projectile& projectile, engine::GameObject* hitObj) {
    if (!hitObj) return;
    const GameConfigs& configs = CombatConfigs::Get();
    const glm::vec3 position = projectile.transform().position();
    const int count = engine::Physics::OverlapSphereNonAlloc(
        position, configs.ExplosionSkillRadius, _overlapSphereResults.data(),
        static_cast<int>(_overlapSphereResults.size()), _aimableLayerMask, engine::QueryTriggerInteraction::Collide);
    const float damage = projectile.GetProjectileDamage() * configs.ExplosionSkillDamageMultiplier;
    int blasted = 0;
    // Only the first count entries belong to this query; later slots may hold colliders from an
    // earlier one.
    for (int i = 0; i < count && blasted < MaxExplosionTargets; ++i) {
        IAimable* aimable = _overlapSphereResults[static_cast<std::size_t>(i)]->gameObject().GetComponentInParent<IAimable>();
        // Skipped colliders do not use up a place, so with the struck target among seven results
        // the other six can still be blasted.
        if (!aimable || aimable->GetParentObj() == hitObj) continue;
        ++blasted;
        if (Health* health = aimable->GetHealth()) health->Damage(damage, DamageInfo());
    }

    const double now = engine::Time::time();
    if (now - _lastBurstTime < MinBurstInterval) return;
    PoolManager* pools = SkillEffects::Pools();
    engine::GameObject* particle =
        pools ? pools->TryGetObjFromPoolWithTimer(PoolTagPair::ExplosionParticleTag, ParticleSeconds) : nullptr;
    if (!particle) return;
    // Stamped only once a particle is in hand, so a failed draw from the pool does not delay the
    // next burst.
    _lastBurstTime = now;
    particle->transform().SetPosition(position);
    particle->transform().SetLocalScale(glm::vec3(1.0f));
    SkillEffects::PlayParticle(particle);
}
