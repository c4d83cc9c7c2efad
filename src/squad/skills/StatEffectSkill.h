#pragma once
// What the damage, fire-rate and range skills share: while active, one stat of the squad (the
// main gun's stats, which its clones fire with) carries the skill's percent as its skill
// contribution; deactivation withdraws it.

#include "squad/SkillBase.h"

class GameplayElementStat;
class ProjectileThrowerStats;

class StatEffectSkill : public SkillBase {
protected:
    virtual GameplayElementStat& StatOf(ProjectileThrowerStats& stats) const = 0;
    // The configured percent.
    virtual float EffectPercent() const = 0;

    void OnActivated(MainPlayerController* mainPlayerController) override;
    void OnDeactivated(MainPlayerController* mainPlayerController) override;

private:
    void Apply(MainPlayerController* mainPlayerController, bool isAdditive);
};
