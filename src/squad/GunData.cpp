/*
 * Turns a gun level's stat percents into real values between the configuration's limits. The
 * limits are read once, at construction, so an existing record does not follow later configuration
 * changes.
 */
#include "squad/GunData.h"

#include "combat/CombatConfigs.h"

#include <algorithm>

namespace {

// The fraction is clamped, not the result: between 10 and 30, a percent of 50 gives 20, and 140
// stays at 30.
float Lerp(float min, float max, float percent) { return min + std::clamp(percent / 100.0f, 0.0f, 1.0f) * (max - min); }

}  // namespace

GunData::GunData(GunType gunType, int levelIndex, std::string gunDataVisualTemplate, float power, float rate,
                 float range)
    : gunType(gunType),
      levelIndex(levelIndex),
      gunDataVisualTemplate(std::move(gunDataVisualTemplate)),
      power(power),
      rate(rate),
      range(range) {
    const GameConfigs& configs = CombatConfigs::Get();
    powerDamage = Lerp(configs.GunMinPowerDamage, configs.GunMaxPowerDamage, power);
    rateProjectileCount = Lerp(configs.GunMinRateProjectileCount, configs.GunMaxRateProjectileCount, rate);
    rangeDistance = Lerp(configs.GunMinRangeDistance, configs.GunMaxRangeDistance, range);
}
