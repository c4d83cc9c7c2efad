/*
 * Supplies the shared stat effect with the Rate stat and its configured percent.
 */
#include "squad/skills/FireRateSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/ProjectileThrowerStats.h"

GameplayElementStat& FireRateSkill::StatOf(ProjectileThrowerStats& stats) const { return stats.Rate; }

float FireRateSkill::EffectPercent() const { return CombatConfigs::Get().FireRateSkillEffectPercent; }
