#pragma once
// A chip lying on the road before a mini game; once collected it carries the skill it became.

#include "engine/core/Component.h"

class SkillBase;

class MiniGameChipItem : public engine::Component {
public:
    void SetAsCollected(SkillBase* skill) { _skill = skill; }
    SkillBase* Skill() const { return _skill; }

private:
    SkillBase* _skill = nullptr;
};
