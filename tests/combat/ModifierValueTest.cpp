/*
 * Checks how a base value and its ordered modifiers combine into a final value, and when that
 * result is recomputed and published. Adding a modifier, setting the base and removing all
 * modifiers act at once, whereas a changed operand, a single kill or an expiry shows after Update.
 * A subscriber records the published values beside the cached FinalValue, so a recomputation that
 * changes nothing must leave no event.
 */
#include "combat/ModifierValue.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using VantorGames::Utilities::ModifierValue::ModifierValue;
using Op = ModifierValue::Operation;

class ModifierValueTest : public ::testing::Test {
protected:
    // The game clock is global, so it is reset on both sides and no test starts from time another
    // one advanced.
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }

    // Records every published value of `value`.
    std::vector<float>& Watch(ModifierValue& value) {
        value.OnValueChanged.Subscribe([this](float v) { _events.push_back(v); });
        return _events;
    }

    // Feeds the clock frames of at most 0.25 s. Quarters are exact in binary, which lets the
    // expiry test land precisely on its end; zero or less advances nothing.
    static void AdvanceGameClock(float seconds) {
        for (; seconds > 0.0f; seconds -= 0.25f) engine::Time::BeginFrame(seconds < 0.25f ? seconds : 0.25f);
    }

private:
    std::vector<float> _events;
};

TEST_F(ModifierValueTest, AppliesModifiersStrictlyInInsertionOrder) {
    struct Step {
        Op op;
        // No operand means the identity of the operation: 0 for Add, 1 for Multiply.
        std::optional<float> operand;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float expected;
    };
    // Traced from 10: (10 + 5) * 2 = 30, 10 * 2 + 5 = 25 and (10 * 2 + 5) * 0.5 = 12.5.
    const Case cases[] = {
        {"add then multiply", {{Op::Add, 5.0f}, {Op::Multiply, 2.0f}}, 30.0f},
        {"multiply then add", {{Op::Multiply, 2.0f}, {Op::Add, 5.0f}}, 25.0f},
        {"interleaved", {{Op::Multiply, 2.0f}, {Op::Add, 5.0f}, {Op::Multiply, 0.5f}}, 12.5f},
        {"identity operands", {{Op::Add, std::nullopt}, {Op::Multiply, std::nullopt}}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModifierValue value(10.0f);
        for (const Step& s : c.steps) value.AddModifier(s.op, s.operand);
        EXPECT_FLOAT_EQ(value.FinalValue(), c.expected);
        EXPECT_FLOAT_EQ(value.BaseValue(), 10.0f);
    }
}

TEST_F(ModifierValueTest, MultiplyWithoutOperandChangesNothingAndStaysQuiet) {
    ModifierValue value(7.0f);
    auto& events = Watch(value);
    auto modifier = value.AddModifier(Op::Multiply);
    EXPECT_FLOAT_EQ(modifier->OperationValue(), 1.0f);
    EXPECT_FLOAT_EQ(value.FinalValue(), 7.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(ModifierValueTest, OperandChangesShowAtTheNextUpdateOnly) {
    ModifierValue value(8.0f);
    auto& events = Watch(value);
    auto modifier = value.AddModifier(Op::Multiply);

    modifier->ChangeOperationValue(2.0f);
    EXPECT_FLOAT_EQ(value.FinalValue(), 8.0f);
    EXPECT_TRUE(events.empty());
    value.Update();
    EXPECT_FLOAT_EQ(value.FinalValue(), 16.0f);

    modifier->ResetOperationValue();
    EXPECT_FLOAT_EQ(value.FinalValue(), 16.0f);
    value.Update();
    EXPECT_FLOAT_EQ(value.FinalValue(), 8.0f);
    EXPECT_EQ(events, (std::vector<float>{16.0f, 8.0f}));
}

TEST_F(ModifierValueTest, BaseChangesWithinToleranceAreNotPublished) {
    ModifierValue value(1000.0f);
    auto& events = Watch(value);

    value.SetBaseValue(1000.0001f);  // tolerance at 1000 is 0.001
    EXPECT_FLOAT_EQ(value.BaseValue(), 1000.0001f);
    // Compared exactly: 1000.0001f is two float steps above 1000 and EXPECT_FLOAT_EQ accepts four,
    // so it could not tell a kept value from a moved one.
    EXPECT_EQ(value.FinalValue(), 1000.0f);
    EXPECT_TRUE(events.empty());

    value.SetBaseValue(1000.01f);
    EXPECT_EQ(value.FinalValue(), 1000.01f);
    EXPECT_EQ(events, (std::vector<float>{1000.01f}));
}

TEST_F(ModifierValueTest, ZeroDurationTimedModifierCountsOnceThenLeaves) {
    ModifierValue value(10.0f);
    auto& events = Watch(value);
    // Held weakly, so that expired() below can show the value let go of it.
    std::weak_ptr<ModifierValue::TimedModifier> watched = value.AddTimedModifier(Op::Multiply, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(value.FinalValue(), 30.0f);

    value.Update();  // the clock has not moved: already due
    EXPECT_FLOAT_EQ(value.FinalValue(), 10.0f);
    EXPECT_TRUE(watched.expired()) << "the expired modifier is still held by the value";
    EXPECT_EQ(events, (std::vector<float>{30.0f, 10.0f}));
}

TEST_F(ModifierValueTest, TimedModifierExpiresWhenTheGameClockReachesItsEnd) {
    ModifierValue value(4.0f);
    value.AddTimedModifier(Op::Add, 1.0f, 1.0f);

    AdvanceGameClock(0.75f);
    value.Update();
    EXPECT_FLOAT_EQ(value.FinalValue(), 5.0f);

    engine::Time::SetTimeScale(0.0f);  // a paused game clock keeps it alive
    AdvanceGameClock(2.0f);
    value.Update();
    EXPECT_FLOAT_EQ(value.FinalValue(), 5.0f);

    engine::Time::SetTimeScale(1.0f);
    // 0.75 + 0 + 0.25 is exactly 1.0, so reaching the end already counts as expired.
    AdvanceGameClock(0.25f);
    value.Update();
    EXPECT_FLOAT_EQ(value.FinalValue(), 4.0f);
}

TEST_F(ModifierValueTest, KilledModifierStopsCountingAtTheNextRecomputation) {
    ModifierValue value(10.0f);
    auto doubler = value.AddModifier(Op::Multiply, 2.0f);
    value.AddModifier(Op::Add, 1.0f);
    EXPECT_FLOAT_EQ(value.FinalValue(), 21.0f);

    doubler->Kill();
    // A killed modifier hands its input through, 5 rather than 10, while the value keeps its
    // cached 21 until Update gives 10 + 1.
    EXPECT_FLOAT_EQ(doubler->ApplyModifier(5.0f), 5.0f);
    EXPECT_FLOAT_EQ(value.FinalValue(), 21.0f);
    value.Update();
    EXPECT_FLOAT_EQ(value.FinalValue(), 11.0f);
}

TEST_F(ModifierValueTest, KillAllReturnsToBaseAndLeavesOldHandlesHarmless) {
    ModifierValue value(10.0f);
    auto& events = Watch(value);
    auto modifier = value.AddModifier(Op::Add, 5.0f);

    value.KillAllModifiers();
    EXPECT_FLOAT_EQ(value.FinalValue(), 10.0f);
    // Removal detaches the modifier without flagging it as killed; the handle keeps it alive, but
    // its new operand no longer reaches the value.
    EXPECT_FALSE(modifier->KillFlag());

    modifier->ChangeOperationValue(100.0f);
    value.Update();
    value.KillAllModifiers();  // already at base: no event
    EXPECT_FLOAT_EQ(value.FinalValue(), 10.0f);
    EXPECT_EQ(events, (std::vector<float>{15.0f, 10.0f}));
}

TEST_F(ModifierValueTest, FinalValueAsIntRoundsDown) {
    ModifierValue value(2.7f);
    EXPECT_EQ(value.FinalValueAsInt(), 2);
    // A negative base tells floor from truncation: -0.5 gives -1, where a plain cast would give 0.
    value.SetBaseValue(-0.5f);
    EXPECT_EQ(value.FinalValueAsInt(), -1);
}

}  // namespace
