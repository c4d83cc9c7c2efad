#pragma once
// Bigger bullets: every fired projectile's scale is multiplied by BulletSizeSkillMultiplier.
// A bullet is fired at scale 1, so the size never builds up.

#include "squad/SkillBase.h"

class BulletSizeSkill : public SkillBase {
public:
    static void Describe(engine::TypeDescriptor<BulletSizeSkill>& d) { d.Base<SkillBase>(); }

protected:
    void OnProjectileCreated(Projectile& projectile) override;
};
