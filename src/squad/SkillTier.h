#pragma once
// How rare a skill is; chips tier up towards Legendary when they are shot.

#include "engine/reflect/EnumDescriptor.h"

enum class SkillTier { None = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

inline void DescribeEnum(engine::EnumDescriptor<SkillTier>& d) {
    d.Value("None", SkillTier::None)
        .Value("Common", SkillTier::Common)
        .Value("Rare", SkillTier::Rare)
        .Value("Epic", SkillTier::Epic)
        .Value("Legendary", SkillTier::Legendary);
}
