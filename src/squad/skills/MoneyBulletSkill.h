#pragma once
// Money bullets: a hit that leaves its target with no health drops a money pile from the pool
// at the target's feet, worth EnemyEliminationReward × MoneyBulletSkillDropRate / 100 (at least
// 1). No configured instance uses it.

#include "squad/SkillBase.h"

class MoneyBulletSkill : public SkillBase {
public:
    // The pile's worth with the configured values.
    static int PileReward();

    static void Describe(engine::TypeDescriptor<MoneyBulletSkill>& d) { d.Base<SkillBase>(); }

protected:
    void OnProjectileHit(Projectile& projectile, engine::GameObject* hitObj) override;
};
