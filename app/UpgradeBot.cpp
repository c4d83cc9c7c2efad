#include "UpgradeBot.h"

#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradeItemWidget.h"
#include "economy/UpgradesController.h"
#include "economy/UpgradesPanel.h"
#include "game/GameConfigs.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <memory>
#include <vector>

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

// What a hit takes off a block: the bullet's damage rounded to a whole number, so a power step
// only pays where it carries the damage over a half. The level's gates move the power a little
// either way before the rows, so the rounded damage is averaged over the percents within half of
// kGatePowerSpread of the upgrade's: the step is seen coming, and counts for nothing once every
// percent nearby already rounds to the top.
float BlockDamage(const GameConfigs& configs, float power) {
    constexpr float kGatePowerSpread = 200.0f;
    constexpr int kSamples = 40;
    float sum = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        const float percent = power + kGatePowerSpread * ((static_cast<float>(i) + 0.5f) / kSamples - 0.5f);
        sum += static_cast<float>(GenericUtilities::RoundHalfToEven(
            StatValue(configs, percent, configs.GunMinPowerDamage, configs.GunMaxPowerDamage)));
    }
    return sum / kSamples;
}

}  // namespace

float UpgradeBot::Firepower(const GameConfigs& configs, float power, float rate, float range, float rowsStretch) {
    const float damage = BlockDamage(configs, power);
    const float shots = StatValue(configs, rate, configs.GunMinRateProjectileCount, configs.GunMaxRateProjectileCount);
    const float reach = StatValue(configs, range, configs.GunMinRangeDistance, configs.GunMaxRangeDistance);
    return damage * shots * (reach + std::max(rowsStretch, 0.0f));
}

const UpgradeItemBase* UpgradeBot::BestGunUpgrade(const GameConfigs& configs, std::span<const UpgradeItemBase* const> items,
                                                  float power, float rate, float range, float rowsStretch) {
    const float now = Firepower(configs, power, rate, range, rowsStretch);
    const UpgradeItemBase* best = nullptr;
    float bestGainPerCoin = 0.0f;
    for (const UpgradeItemBase* item : items) {
        if (!item || item->IsAtMaxLevel()) continue;
        const auto firepowerAt = [&](float effect) {
            if (dynamic_cast<const PowerUpgradeItem*>(item)) return Firepower(configs, effect, rate, range, rowsStretch);
            if (dynamic_cast<const RateUpgradeItem*>(item)) return Firepower(configs, power, effect, range, rowsStretch);
            if (dynamic_cast<const RangeUpgradeItem*>(item)) return Firepower(configs, power, rate, effect, rowsStretch);
            return now;
        };
        // A step that pays only a few levels on (power, whose damage rounds) is saved up for: the
        // worth of an item is its best gain per coin over the next few levels together.
        const int level = item->ReadableLevelIndex();
        float cost = 0.0f;
        for (int ahead = 1; ahead <= kSaveUpLevels; ++ahead) {
            if (item->MaxLevel() > 0 && level + ahead > item->MaxLevel()) break;
            cost += static_cast<float>(std::max(item->PriceValueForLevel(level + ahead - 1), 1));
            const float after = firepowerAt(item->EffectValueForLevel(level + ahead));
            const float gainPerCoin = (after / std::max(now, 1e-6f) - 1.0f) / cost;
            if (gainPerCoin > bestGainPerCoin) {
                best = item;
                bestGainPerCoin = gainPerCoin;
            }
        }
    }
    return best;
}

UpgradeItemWidget* UpgradeBot::ChooseGunUpgrade(const UpgradesPanel& panel, const GameConfigs& configs,
                                                float rowsStretch) {
    const UpgradesController* controller = panel.Controller();
    if (!controller) return nullptr;
    std::vector<const UpgradeItemBase*> pressable;
    for (const auto& ref : panel.UpgradeItemWidgets()) {
        const UpgradeItemWidget* widget = ref.get();
        if (widget && widget->IsPressable() && widget->UpgradeItem()) pressable.push_back(widget->UpgradeItem());
    }
    const UpgradeItemBase* best =
        BestGunUpgrade(configs, pressable, CurrentEffect<PowerUpgradeItem>(*controller), CurrentEffect<RateUpgradeItem>(*controller),
                       CurrentEffect<RangeUpgradeItem>(*controller), rowsStretch);
    for (const auto& ref : panel.UpgradeItemWidgets()) {
        if (UpgradeItemWidget* widget = ref.get(); widget && best && widget->UpgradeItem() == best) return widget;
    }
    return nullptr;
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
