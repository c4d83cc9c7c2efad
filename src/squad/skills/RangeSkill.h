#pragma once
// More range: the squad's Range stat gains RangeSkillEffectPercent percent while the skill is active.

#include "squad/skills/StatEffectSkill.h"

class RangeSkill : public StatEffectSkill {
public:
    static void Describe(engine::TypeDescriptor<RangeSkill>& d) { d.Base<SkillBase>(); }

protected:
    GameplayElementStat& StatOf(ProjectileThrowerStats& stats) const override;
    float EffectPercent() const override;
};
