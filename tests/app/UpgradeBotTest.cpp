// The firepower the bot weighs upgrades by: the gun's ends at the stat's ends, clamped beyond
// them, the damage as a block takes it (rounded), and the pre-ending stretch making range worth
// less the longer the rows are.

#include "UpgradeBot.h"

#include "economy/PowerUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameConfigs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

GameConfigs Gun() {
    GameConfigs configs;
    configs.GunStatMinPercent = 0;
    configs.GunStatMaxPercent = 1000;
    configs.GunMinPowerDamage = 1;
    configs.GunMaxPowerDamage = 2;
    configs.GunMinRateProjectileCount = 4;
    configs.GunMaxRateProjectileCount = 10;
    configs.GunMinRangeDistance = 20;
    configs.GunMaxRangeDistance = 40;
    return configs;
}

TEST(UpgradeBotTest, FirepowerIsDamageTimesShotsTimesTheStretchUnderFire) {
    const GameConfigs configs = Gun();
    struct Case {
        float power, rate, range, stretch, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1 * 4 * 20},
        {1000, 1000, 1000, 0, 2 * 10 * 40},
        {500, 500, 500, 35, 1.5f * 7 * (30 + 35)},
        {-200, 2000, 0, 0, 1 * 10 * 20},  // beyond the ends: clamped
        {0, 0, 0, -10, 1 * 4 * 20},       // no stretch below nothing
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UpgradeBot::Firepower(configs, c.power, c.rate, c.range, c.stretch), c.expected)
            << c.power << " " << c.rate << " " << c.range << " " << c.stretch;
    }
}

// A block takes whole hit points: the damage counts rounded, blurred over the little the gates
// move the power, so power pays up to the step over a half and nothing past it.
TEST(UpgradeBotTest, PowerCountsAsTheRoundedDamageABlockTakes) {
    const GameConfigs configs = Gun();
    struct Case {
        float power, damage;
    };
    const Case cases[] = {
        {0, 1}, {360, 1},      // every percent nearby still rounds down
        {700, 2}, {1000, 2},   // every percent nearby rounds to the top
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(UpgradeBot::Firepower(configs, c.power, 0, 0, 0), c.damage * 4 * 20) << c.power;
    }
    const float below = UpgradeBot::Firepower(configs, 440, 0, 0, 0);
    const float above = UpgradeBot::Firepower(configs, 560, 0, 0, 0);
    EXPECT_GT(below, 1 * 4 * 20);
    EXPECT_LT(below, above);
    EXPECT_LT(above, 2 * 4 * 20);
}

TEST(UpgradeBotTest, LongRowsMakeRangeWorthLessThanTheSameStepOfRate) {
    const GameConfigs configs = Gun();
    const auto gain = [&](float rate, float range, float stretch) {
        return UpgradeBot::Firepower(configs, 0, rate, range, stretch) / UpgradeBot::Firepower(configs, 0, 0, 0, stretch);
    };
    // With no rows ahead a range step adds as much as a rate step; with long rows far less.
    EXPECT_GT(gain(0, 100, 0), 1.0f);
    EXPECT_NEAR(gain(0, 100, 0), gain(100, 0, 0), 0.06f);
    EXPECT_LT(gain(0, 100, 135) - 1.0f, (gain(100, 0, 135) - 1.0f) * 0.2f);
}

// Power at 125 % a level doubles a block's damage only at its fifth level: the bot saves up for
// it over a rate level that adds a little at once, and past the step buys power no more.
TEST(UpgradeBotTest, TheBotSavesUpForThePowerStepAndStopsPastIt) {
    engine::MemoryStore store;
    engine::PlayerPrefs::UseStore(&store);
    const GameConfigs configs = Gun();
    PowerUpgradeItem power;
    power.Prices = {200, 400};
    power.Effects = {0, 125};
    RateUpgradeItem rate;
    rate.Prices = {150, 320};
    rate.Effects = {0, 100};
    const std::vector<const UpgradeItemBase*> items{&power, &rate};
    struct Case {
        int powerLevel, rateLevel;
        const UpgradeItemBase* expected;
    };
    const Case cases[] = {
        {1, 10, &power},   // five power levels double the damage; the last rate level adds 6 %
        {7, 10, &rate},    // every percent near 750 already rounds to the top
        {7, 11, nullptr},  // rate at its top too: nothing adds firepower
    };
    for (const Case& c : cases) {
        power.SetReadableLevelIndex(c.powerLevel);
        rate.SetReadableLevelIndex(c.rateLevel);
        EXPECT_EQ(UpgradeBot::BestGunUpgrade(configs, items, power.Effect(), rate.Effect(), 0, 0), c.expected)
            << c.powerLevel << " " << c.rateLevel;
    }
    engine::PlayerPrefs::UseStore(nullptr);
}

}  // namespace
