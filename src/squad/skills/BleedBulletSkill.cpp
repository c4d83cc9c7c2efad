/*
 * Supplies ContinuousDamageSkill with the bleeding status, particle tag and numbers, reading the
 * configuration afresh on each call.
 */
#include "squad/skills/BleedBulletSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/ContinuesEffector.h"
#include "combat/IAimable.h"
#include "utilities/PoolTagPair.h"

#include <limits>

bool BleedBulletSkill::HasStatus(const ContinuesEffector& effector) const { return effector.IsBleeding(); }

void BleedBulletSkill::SetStatus(IAimable& aimable, bool isActive) const { aimable.SetBleedingStatus(isActive); }

const char* BleedBulletSkill::PoolTag() const { return PoolTagPair::BleedingParticleTag; }

// The defaults give 0.5 * 3 = 1.5 s. The tiny addend is lost in rounding there and can only matter
// when the product is zero or close to it.
float BleedBulletSkill::ParticleDuration() const {
    return Interval() * static_cast<float>(Count()) + std::numeric_limits<float>::denorm_min();
}

float BleedBulletSkill::Interval() const { return CombatConfigs::Get().BleedingInterval; }

int BleedBulletSkill::Count() const { return CombatConfigs::Get().BleedingCount; }

float BleedBulletSkill::Damage() const { return CombatConfigs::Get().BleedingBulletDamage; }
