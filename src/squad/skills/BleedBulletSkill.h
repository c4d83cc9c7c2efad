#pragma once
// Bleeding bullets: a hit makes the target bleed (once at a time): BleedingBulletDamage every
// BleedingInterval seconds, BleedingCount times, each tick with a spurt of blood from its aim
// point. With the defaults 3 damage at 0.5, 1.0 and 1.5 s.

#include "squad/skills/ContinuousDamageSkill.h"

class BleedBulletSkill : public ContinuousDamageSkill {
public:
    static void Describe(engine::TypeDescriptor<BleedBulletSkill>& d) { d.Base<SkillBase>(); }

protected:
    bool HasStatus(const ContinuesEffector& effector) const override;
    void SetStatus(IAimable& aimable, bool isActive) const override;
    const char* PoolTag() const override;
    // Out for the whole bleeding, and not a moment less.
    float ParticleDuration() const override;
    float Interval() const override;
    int Count() const override;
    float Damage() const override;
    bool PlaysParticleAtOnce() const override { return false; }
};
