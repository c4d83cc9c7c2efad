#pragma once
// Piercing bullets: hits no longer wear a fired projectile out; it dies on a blocker or at the
// end of its fade-out.

#include "squad/SkillBase.h"

class PiercingBulletSkill : public SkillBase {
public:
    static void Describe(engine::TypeDescriptor<PiercingBulletSkill>& d) { d.Base<SkillBase>(); }

protected:
    void OnProjectileCreated(Projectile& projectile) override;
};
