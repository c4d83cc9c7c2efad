#pragma once
// One skill of the catalogue that changes the bullets while it is active. The catalogue and its
// effects come with the skill system; the game flow only passes skills around.

#include "squad/SkillTier.h"

class SkillBase {
public:
    virtual ~SkillBase() = default;
    virtual SkillTier Tier() const = 0;
};
