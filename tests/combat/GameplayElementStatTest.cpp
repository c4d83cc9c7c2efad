/*
 * Checks how a stat turns percents into a value. The base, upgrade and skill percents add up, the
 * sum is clamped to the percent range, and its place in that range picks the value between the
 * minimum and the maximum. ModifyPercent, which the gates use, overrides the final percent until
 * one of the contributions changes or the modifiers are reset. The last tests cover the change
 * event and a percent range of no width.
 */
#include "combat/GameplayElementStat.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The gun's power stat: percents [0, 1000] onto damage [1, 2].
GameplayElementStat PowerStat(float basePercent) { return GameplayElementStat(basePercent, 1.0f, 2.0f, 0.0f, 1000.0f); }

// 100 lies a tenth of the way from 0 to 1000, so the value is 1 + 0.1 * (2 - 1) = 1.1.
TEST(GameplayElementStatTest, ConstructionDerivesTheValueFromTheBasePercent) {
    const GameplayElementStat stat = PowerStat(100.0f);
    EXPECT_FLOAT_EQ(stat.FinalPercent(), 100.0f);
    EXPECT_FLOAT_EQ(stat.FinalPercentNormalized(), 0.1f);
    EXPECT_FLOAT_EQ(stat.FinalValue(), 1.1f);
    EXPECT_EQ(stat.UpgradePercent(), 0.0f);
    EXPECT_EQ(stat.SkillEffectorValue(), 0.0f);
}

// ModifyPercent takes the new final percent itself, not a difference: 1500 is stored as 1000 and
// gives damage 2. NAN compares false with both ends, so a plain clamp would let it through; it has
// to end at the minimum. The base percent stays as it was.
TEST(GameplayElementStatTest, GatePercentsAreStoredClamped) {
    struct Case {
        float gatePercent;
        float finalPercent;
        float finalValue;
    };
    const Case cases[] = {{1500.0f, 1000.0f, 2.0f}, {1000.0f, 1000.0f, 2.0f}, {-50.0f, 0.0f, 1.0f},
                          {500.0f, 500.0f, 1.5f},   {NAN, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gatePercent);
        GameplayElementStat stat = PowerStat(100.0f);
        stat.ModifyPercent(c.gatePercent);
        EXPECT_FLOAT_EQ(stat.FinalPercent(), c.finalPercent);
        EXPECT_FLOAT_EQ(stat.FinalValue(), c.finalValue);
        EXPECT_FLOAT_EQ(stat.BasePercent(), 100.0f);
    }
}

// 900 + 500 is stored as 1000, so taking off 200 leaves 800. Had the surplus been kept, 1400 - 200
// would still sit at the maximum and the subtraction would have no effect.
TEST(GameplayElementStatTest, AGateSubtractionAtTheTopStartsFromTheMaximum) {
    GameplayElementStat stat = PowerStat(900.0f);
    stat.ModifyPercent(stat.FinalPercent() + 500.0f);
    EXPECT_FLOAT_EQ(stat.FinalValue(), 2.0f);
    stat.ModifyPercent(stat.FinalPercent() - 200.0f);
    EXPECT_FLOAT_EQ(stat.FinalPercent(), 800.0f);
}

// Each case first sets the gate result to 600, then makes one change, after which the percent is
// the plain sum again: 100 + 50 for the upgrade, 200 for the new base, 100 + 30 for the skill, and
// 100 after a reset.
TEST(GameplayElementStatTest, AnyContributionChangeForgetsTheGateResult) {
    struct Case {
        const char* name;
        std::function<void(GameplayElementStat&)> change;
        float expected;
    };
    const Case cases[] = {
        {"upgrade", [](GameplayElementStat& s) { s.SetUpgradePercent(50.0f); }, 150.0f},
        {"base", [](GameplayElementStat& s) { s.SetBasePercent(200.0f); }, 200.0f},
        {"skill", [](GameplayElementStat& s) { s.RelativelyUpdateFinalPercent(30.0f, true); }, 130.0f},
        {"reset", [](GameplayElementStat& s) { s.ResetModifiers(true); }, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameplayElementStat stat = PowerStat(100.0f);
        stat.ModifyPercent(600.0f);
        c.change(stat);
        EXPECT_FLOAT_EQ(stat.FinalPercent(), c.expected);
    }
}

// The flag adds the skill's percent when true and takes it off when false, so a skill has to be
// withdrawn with the amount it was given: 100 + 50 + 200 = 350, then back to 150.
TEST(GameplayElementStatTest, WithdrawingASkillLeavesBasePlusUpgrade) {
    GameplayElementStat stat = PowerStat(100.0f);
    stat.SetUpgradePercent(50.0f);
    stat.RelativelyUpdateFinalPercent(200.0f, true);
    EXPECT_FLOAT_EQ(stat.FinalPercent(), 350.0f);
    stat.RelativelyUpdateFinalPercent(200.0f, false);
    EXPECT_FLOAT_EQ(stat.FinalPercent(), 150.0f);
    EXPECT_EQ(stat.SkillEffectorValue(), 0.0f);
}

TEST(GameplayElementStatTest, EveryNonSilentUpdateRaisesTheEventWithTheStat) {
    GameplayElementStat stat = PowerStat(100.0f);
    std::vector<const GameplayElementStat*> seen;
    stat.OnValueChanged.Subscribe([&](GameplayElementStat& s) { seen.push_back(&s); });

    // The argument means silent. The two calls with false raise the event, the one with true does
    // not, and setting the base to the value it already has raises it again, which makes three.
    stat.ResetModifiers(false);
    stat.ResetModifiers(false);  // nothing changed, still raised
    stat.ResetModifiers(true);
    stat.SetBasePercent(100.0f);
    EXPECT_EQ(seen, (std::vector<const GameplayElementStat*>(3, &stat)));

    // Drops the subscriber, so the change that follows leaves the count at three.
    stat.ResetEvents();
    stat.ModifyPercent(10.0f);
    EXPECT_EQ(seen.size(), 3u);
}

// With both ends at 100 the width is zero and the place in the range can't be computed by
// division. The percent 50 is still clamped up to 100, and the value falls back to the minimum 3.
TEST(GameplayElementStatTest, AnEmptyPercentRangeIsReportedAndGivesTheMinimumValue) {
    std::vector<std::string> warnings;
    const auto token = engine::Log::AddListener([&](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Warning) warnings.emplace_back(line);
    });
    GameplayElementStat stat(50.0f, 3.0f, 9.0f, 100.0f, 100.0f);
    // The listener writes into a local vector, so it has to go before the test returns. Removed
    // here, it has heard the construction alone.
    engine::Log::RemoveListener(token);

    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FLOAT_EQ(stat.FinalPercent(), 100.0f);
    EXPECT_FLOAT_EQ(stat.FinalValue(), 3.0f);
}

}  // namespace
