/*
 * Fills in the burning case of the continuous damage: the target's burning status, the flames'
 * pool tag and the configured numbers.
 */
#include "squad/skills/FireBulletSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/ContinuesEffector.h"
#include "combat/IAimable.h"
#include "squad/skills/SkillEffects.h"
#include "utilities/PoolTagPair.h"

bool FireBulletSkill::HasStatus(const ContinuesEffector& effector) const { return effector.IsBurning(); }

void FireBulletSkill::SetStatus(IAimable& aimable, bool isActive) const { aimable.SetBurningStatus(isActive); }

const char* FireBulletSkill::PoolTag() const { return PoolTagPair::BurningEffectParticleTag; }

float FireBulletSkill::Interval() const { return CombatConfigs::Get().FireBulletBurnInterval; }

int FireBulletSkill::Count() const { return CombatConfigs::Get().FireBulletBurnCount; }

// Asked for at every tick, whereas Interval and Count are read once, when the effect starts.
float FireBulletSkill::Damage() const { return CombatConfigs::Get().FireBulletDamage; }

// The particle reference is still set at this point; Complete resets it right after.
void FireBulletSkill::OnEffectCompleted(Effect& effect) {
    SkillEffects::StopParticle(effect.particle.get());
}
