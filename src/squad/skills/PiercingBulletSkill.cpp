/*
 * Switches piercing on for each projectile as it is created.
 */
#include "squad/skills/PiercingBulletSkill.h"

#include "combat/Projectile.h"

void PiercingBulletSkill::OnProjectileCreated(Projectile& projectile) { projectile.SetPierce(true); }
