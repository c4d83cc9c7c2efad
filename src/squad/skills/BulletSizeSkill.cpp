/*
 * Scales each new projectile by the configured multiplier, read at that moment, so bullets scaled
 * earlier keep their size.
 */
#include "squad/skills/BulletSizeSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/Projectile.h"
#include "engine/core/Transform.h"

void BulletSizeSkill::OnProjectileCreated(Projectile& projectile) {
    engine::Transform& t = projectile.transform();
    t.SetLocalScale(t.localScale() * CombatConfigs::Get().BulletSizeSkillMultiplier);
}
