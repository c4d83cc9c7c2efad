/*
 * Builds a gun's three stats and funnels their change events into one. The constructor hooks each
 * stat to OnStatChanged, and FromConfig supplies the limits from the game configuration, leaving
 * only the base percents to the caller.
 */
#include "combat/ProjectileThrowerStats.h"

#include "combat/CombatConfigs.h"

ProjectileThrowerStats::ProjectileThrowerStats(float powerBaseFactor, float powerMinValue, float powerMaxValue,
                                               float rateBaseFactor, float rateMinValue, float rateMaxValue,
                                               float rangeBaseFactor, float rangeMinValue, float rangeMaxValue,
                                               float minPercent, float maxPercent)
    : Power(powerBaseFactor, powerMinValue, powerMaxValue, minPercent, maxPercent),
      Rate(rateBaseFactor, rateMinValue, rateMaxValue, minPercent, maxPercent),
      Range(rangeBaseFactor, rangeMinValue, rangeMaxValue, minPercent, maxPercent) {
    // These relays are added only here, so once ResetEvents has removed them, only a newly built
    // object reports through OnStatChanged again.
    for (GameplayElementStat* stat : {&Power, &Rate, &Range}) {
        stat->OnValueChanged.Subscribe([this](GameplayElementStat& changed) { OnStatChanged.Raise(changed); });
    }
}

std::shared_ptr<ProjectileThrowerStats> ProjectileThrowerStats::FromConfig(float powerBaseFactor,
                                                                           float rateBaseFactor,
                                                                           float rangeBaseFactor) {
    const GameConfigs& c = CombatConfigs::Get();
    // Arguments go stat by stat as base, minimum, maximum; the percent limits come last and apply
    // to all three stats.
    return std::make_shared<ProjectileThrowerStats>(
        powerBaseFactor, c.GunMinPowerDamage, c.GunMaxPowerDamage, rateBaseFactor, c.GunMinRateProjectileCount,
        c.GunMaxRateProjectileCount, rangeBaseFactor, c.GunMinRangeDistance, c.GunMaxRangeDistance,
        c.GunStatMinPercent, c.GunStatMaxPercent);
}

void ProjectileThrowerStats::ResetEvents() {
    OnStatChanged.Clear();
    Power.ResetEvents();
    Rate.ResetEvents();
    Range.ResetEvents();
}
