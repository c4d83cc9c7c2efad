#include "UpgradeBot.h"

#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradeItemWidget.h"
#include "economy/UpgradesController.h"
#include "economy/UpgradesPanel.h"
#include "game/GameConfigs.h"

#include <algorithm>
#include <memory>

namespace {

// A stat's value at a percent, as the gun maps it: linear between the configured ends.
float StatValue(const GameConfigs& configs, float percent, float minValue, float maxValue) {
    const float span = std::max(configs.GunStatMaxPercent - configs.GunStatMinPercent, 1e-6f);
    const float t = std::clamp((percent - configs.GunStatMinPercent) / span, 0.0f, 1.0f);
    return minValue + (maxValue - minValue) * t;
}

template <typename T>
float CurrentEffect(const UpgradesController& controller) {
    const std::shared_ptr<T> item = controller.GetUpgradeItem<T>();
    return item ? item->Effect() : 0.0f;
}

float NextEffect(const UpgradeItemBase& item) { return item.EffectValueForLevel(item.ReadableLevelIndex() + 1); }

}  // namespace

float UpgradeBot::Firepower(const GameConfigs& configs, float power, float rate, float range, float rowsStretch) {
    const float damage = StatValue(configs, power, configs.GunMinPowerDamage, configs.GunMaxPowerDamage);
    const float shots = StatValue(configs, rate, configs.GunMinRateProjectileCount, configs.GunMaxRateProjectileCount);
    const float reach = StatValue(configs, range, configs.GunMinRangeDistance, configs.GunMaxRangeDistance);
    return damage * shots * (reach + std::max(rowsStretch, 0.0f));
}

UpgradeItemWidget* UpgradeBot::ChooseGunUpgrade(const UpgradesPanel& panel, const GameConfigs& configs,
                                                float rowsStretch) {
    const UpgradesController* controller = panel.Controller();
    if (!controller) return nullptr;
    const float power = CurrentEffect<PowerUpgradeItem>(*controller);
    const float rate = CurrentEffect<RateUpgradeItem>(*controller);
    const float range = CurrentEffect<RangeUpgradeItem>(*controller);
    const float now = Firepower(configs, power, rate, range, rowsStretch);
    UpgradeItemWidget* best = nullptr;
    float bestGainPerCoin = 0.0f;
    for (const auto& ref : panel.UpgradeItemWidgets()) {
        UpgradeItemWidget* widget = ref.get();
        const UpgradeItemBase* item = widget ? widget->UpgradeItem() : nullptr;
        if (!item || !widget->IsPressable() || item->IsAtMaxLevel()) continue;
        float after = now;
        if (dynamic_cast<const PowerUpgradeItem*>(item)) {
            after = Firepower(configs, NextEffect(*item), rate, range, rowsStretch);
        } else if (dynamic_cast<const RateUpgradeItem*>(item)) {
            after = Firepower(configs, power, NextEffect(*item), range, rowsStretch);
        } else if (dynamic_cast<const RangeUpgradeItem*>(item)) {
            after = Firepower(configs, power, rate, NextEffect(*item), rowsStretch);
        }
        const float gainPerCoin = (after / std::max(now, 1e-6f) - 1.0f) / static_cast<float>(std::max(item->Price(), 1));
        if (gainPerCoin > bestGainPerCoin) {
            best = widget;
            bestGainPerCoin = gainPerCoin;
        }
    }
    return best;
}

UpgradeItemWidget* UpgradeBot::ChooseIncomeUpgrade(const UpgradesPanel& panel, double earnedPerLevel) {
    for (const auto& ref : panel.UpgradeItemWidgets()) {
        UpgradeItemWidget* widget = ref.get();
        const UpgradeItemBase* item = widget ? widget->UpgradeItem() : nullptr;
        if (!item || !widget->IsPressable() || item->IsAtMaxLevel() || !dynamic_cast<const IncomeUpgradeItem*>(item)) continue;
        // The multiplier applies to raw income; what a level earned already carries the current one.
        const double current = std::max(static_cast<double>(item->Effect()), 1e-6);
        const double extraPerLevel = earnedPerLevel * (static_cast<double>(NextEffect(*item)) / current - 1.0);
        if (extraPerLevel * kIncomePaybackLevels >= static_cast<double>(item->Price())) return widget;
    }
    return nullptr;
}
