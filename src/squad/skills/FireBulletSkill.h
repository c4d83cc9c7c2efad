#pragma once
// Burning bullets: a hit sets the target on fire (once at a time): flames on its aim point and
// FireBulletDamage every FireBulletBurnInterval seconds, FireBulletBurnCount times. With the
// defaults a burning target takes 3 damage at 0.5, 1.0 and 1.5 s, 9 in all.

#include "squad/skills/ContinuousDamageSkill.h"

class FireBulletSkill : public ContinuousDamageSkill {
public:
    static constexpr float ParticleSeconds = 3.0f;

    static void Describe(engine::TypeDescriptor<FireBulletSkill>& d) { d.Base<SkillBase>(); }

protected:
    bool HasStatus(const ContinuesEffector& effector) const override;
    void SetStatus(IAimable& aimable, bool isActive) const override;
    const char* PoolTag() const override;
    float ParticleDuration() const override { return ParticleSeconds; }
    float Interval() const override;
    int Count() const override;
    float Damage() const override;
    bool PlaysParticleAtOnce() const override { return true; }
    // The flames go out.
    void OnEffectCompleted(Effect& effect) override;
};
