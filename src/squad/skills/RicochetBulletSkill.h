#pragma once
// Ricocheting bullets: a fired projectile takes BulletRicochetHealth hits and turns to the
// nearest other target after each but the last.

#include "squad/SkillBase.h"

class RicochetBulletSkill : public SkillBase {
public:
    static void Describe(engine::TypeDescriptor<RicochetBulletSkill>& d) { d.Base<SkillBase>(); }

protected:
    void OnProjectileCreated(Projectile& projectile) override;
};
