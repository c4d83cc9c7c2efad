#pragma once
// Which upgrade the headless bot buys, as a player who thinks about it would. After a level it
// buys, one press at a time, the gun upgrade that adds most firepower for each coin while the
// balance covers one: firepower is damage per shot × shots per second × the stretch a block is
// under fire (the reach plus the pre-ending rows ahead, which are what ends a level), so a
// cheap range level stops looking good once the rows are long. The damage is what a block
// takes, a whole number: a power level that does not carry it over the next half is worth only
// as a step toward one that does, so each item is weighed over its next few levels together.
// In the menu it buys the income upgrade when the extra money pays for it within a few levels
// of what the last one earned.

#include <span>

class GameConfigs;
class UpgradeItemBase;
class UpgradeItemWidget;
class UpgradesPanel;

class UpgradeBot {
public:
    // The best buy of the panel's pressable gun upgrades, or null when none is worth a press.
    // `rowsStretch` is the length of the pre-ending road of the next level.
    static UpgradeItemWidget* ChooseGunUpgrade(const UpgradesPanel& panel, const GameConfigs& configs, float rowsStretch);
    // Of these gun upgrades (at their saved levels), the best buy with the gun's upgrade percents
    // now, or null when none adds firepower.
    static const UpgradeItemBase* BestGunUpgrade(const GameConfigs& configs, std::span<const UpgradeItemBase* const> items,
                                                 float power, float rate, float range, float rowsStretch);
    // The income upgrade when it pays back within kIncomePaybackLevels of `earnedPerLevel`.
    static UpgradeItemWidget* ChooseIncomeUpgrade(const UpgradesPanel& panel, double earnedPerLevel);

    // Firepower of the gun at these upgrade percents.
    static float Firepower(const GameConfigs& configs, float power, float rate, float range, float rowsStretch);

    static constexpr double kIncomePaybackLevels = 5.0;
    // How many levels of one item ahead a buy is weighed over.
    static constexpr int kSaveUpLevels = 5;
};
