#pragma once
// More fire rate: the squad's Rate stat gains FireRateSkillEffectPercent percent while the skill is active.

#include "squad/skills/StatEffectSkill.h"

class FireRateSkill : public StatEffectSkill {
public:
    static void Describe(engine::TypeDescriptor<FireRateSkill>& d) { d.Base<SkillBase>(); }

protected:
    GameplayElementStat& StatOf(ProjectileThrowerStats& stats) const override;
    float EffectPercent() const override;
};
