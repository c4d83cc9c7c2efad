/*
 * Supplies the shared stat effect with the Range stat and its configured percent.
 */
#include "squad/skills/RangeSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/ProjectileThrowerStats.h"

GameplayElementStat& RangeSkill::StatOf(ProjectileThrowerStats& stats) const { return stats.Range; }

float RangeSkill::EffectPercent() const { return CombatConfigs::Get().RangeSkillEffectPercent; }
