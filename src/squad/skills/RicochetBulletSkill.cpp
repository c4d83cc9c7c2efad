/*
 * Sets each new projectile's life span from the configured ricochet health.
 */
#include "squad/skills/RicochetBulletSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/Projectile.h"

void RicochetBulletSkill::OnProjectileCreated(Projectile& projectile) {
    projectile.SetLifeSpan(CombatConfigs::Get().BulletRicochetHealth);
}
