/*
 * Turns a projectile hit into a timed run of damage on the struck target. OnProjectileHit filters
 * the hit, takes an idle record from _effects and starts its repeater, whose callbacks lead back
 * to Tick at the intervals and to Complete at the end. The running flag reserves a record: it is
 * set at the hit and cleared as the last step of Complete.
 */
#include "squad/skills/ContinuousDamageSkill.h"

#include "combat/ContinuesEffector.h"
#include "combat/DamageInfo.h"
#include "combat/Health.h"
#include "combat/IAimable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "squad/skills/SkillEffects.h"
#include "utilities/PoolManager.h"

#include <algorithm>

int ContinuousDamageSkill::RunningEffectCount() const {
    return static_cast<int>(std::count_if(_effects.begin(), _effects.end(),
                                          [](const std::unique_ptr<Effect>& e) { return e->running; }));
}

ContinuousDamageSkill::Effect& ContinuousDamageSkill::FreeEffect() {
    for (const auto& effect : _effects) {
        if (!effect->running) return *effect;
    }
    // Records sit behind unique_ptr so that their addresses hold when the vector grows; the
    // repeater callbacks keep raw pointers to them.
    return *_effects.emplace_back(std::make_unique<Effect>());
}

void ContinuousDamageSkill::OnProjectileHit(Projectile& /*projectile*/, engine::GameObject* hitObj) {
    if (!hitObj) return;
    IAimable* aimable = hitObj->GetComponentInParent<IAimable>();
    if (!aimable) return;
    const ContinuesEffector* effector = aimable->GetContinuesEffect();
    // A target that already has the status ends the hit here, so another bullet neither restarts
    // nor lengthens the run.
    if (effector && HasStatus(*effector)) return;
    SetStatus(*aimable, true);

    PoolManager* pools = SkillEffects::Pools();
    engine::GameObject* particle = pools ? pools->TryGetObjFromPoolWithTimer(PoolTag(), ParticleDuration()) : nullptr;
    if (!particle) return;
    if (engine::Transform* aimPoint = aimable->GetAimPoint()) {
        particle->transform().SetParent(aimPoint, false);
        particle->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    if (PlaysParticleAtOnce()) SkillEffects::PlayParticle(particle);

    Effect& effect = FreeEffect();
    effect.running = true;
    effect.target.Reset(hitObj);
    effect.particle.Reset(particle);
    Effect* record = &effect;
    effect.repeater.emplace(Interval(), Count(), [this, record] { Tick(*record); }, hitObj,
                            [this, record] { Complete(*record); });
}

void ContinuousDamageSkill::Tick(Effect& effect) {
    engine::GameObject* target = effect.target.get();
    // Looked up again on every tick, since the target may have gone since the hit; a null result
    // deals no damage.
    IAimable* aimable = target ? target->GetComponentInParent<IAimable>() : nullptr;
    if (Health* health = aimable ? aimable->GetHealth() : nullptr) health->Damage(Damage(), DamageInfo());
    if (!PlaysParticleAtOnce()) SkillEffects::PlayParticle(effect.particle.get());
}

void ContinuousDamageSkill::Complete(Effect& effect) {
    if (engine::GameObject* target = effect.target.get()) {
        if (IAimable* aimable = target->GetComponentInParent<IAimable>()) SetStatus(*aimable, false);
    }
    // Comes before the resets because an override may still need effect.particle, as the burning
    // skill does to stop its flames.
    OnEffectCompleted(effect);
    effect.target.Reset();
    effect.particle.Reset();
    effect.running = false;
}
