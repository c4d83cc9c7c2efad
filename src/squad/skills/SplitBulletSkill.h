#pragma once
// A skill class without an effect; no configured instance uses it.

#include "squad/SkillBase.h"

class SplitBulletSkill : public SkillBase {
public:
    static void Describe(engine::TypeDescriptor<SplitBulletSkill>& d) { d.Base<SkillBase>(); }
};
