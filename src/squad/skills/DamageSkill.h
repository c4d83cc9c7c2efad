#pragma once
// More damage: the squad's Power stat gains DamageSkillEffectPercent percent while the skill is active.

#include "squad/skills/StatEffectSkill.h"

class DamageSkill : public StatEffectSkill {
public:
    static void Describe(engine::TypeDescriptor<DamageSkill>& d) { d.Base<SkillBase>(); }

protected:
    GameplayElementStat& StatOf(ProjectileThrowerStats& stats) const override;
    float EffectPercent() const override;
};
