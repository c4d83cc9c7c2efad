/*
 * Supplies the shared stat effect with the Power stat and its configured percent.
 */
#include "squad/skills/DamageSkill.h"

#include "combat/CombatConfigs.h"
#include "combat/ProjectileThrowerStats.h"

GameplayElementStat& DamageSkill::StatOf(ProjectileThrowerStats& stats) const { return stats.Power; }

float DamageSkill::EffectPercent() const { return CombatConfigs::Get().DamageSkillEffectPercent; }
