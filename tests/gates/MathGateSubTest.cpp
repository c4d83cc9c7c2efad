// A panel's rules: the operation table with its effect factor per type, the readable text, the
// gate limit and its step, hidden panels, and what bullets do to the number (and to a shuffle
// panel's level).

#include "GatesTestScene.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/reflect/LogCapture.h"
#include "game/PlayerPrefKeys.h"
#include "gates/MathGateFillBar.h"
#include "gates/ShuffleGateType.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gates_test::GatesTest;
using gates_test::Op;
using gates_test::Panel;

// Checks a single panel from its bare arithmetic and text up to its behaviour under fire. The
// static functions are tested without a scene; the other tests tune the configuration first, then
// build a gate, because a panel takes its limit, colours and layout from the configuration when it
// is set up. Shots are simulated by calling IncreaseGateValue directly, and the results are read
// from OperationNumber, the texts and the renderers. Where a test counts log messages, the capture
// starts after the gate is built, so that messages from the setup stay out of the count.
TEST(MathGateSubArithmeticTest, EveryOperationOnAFewValues) {
    struct Case {
        Op operation;
        float number;
        float factor;
        float input;
        float expected;
    };
    // For an addition or subtraction the factor scales only the number: 100 + 0.2 × 10 = 102. For
    // the other operations it scales the whole result: 0.2 × 100 / 2 = 10 for a division, and 0.25
    // × 100 = 25 for None. Results may go below zero, as 2 - 5 = -3 shows.
    const Case cases[] = {
        {Op::Add, 10, 0.2f, 100, 102},      {Op::Add, 0, 0.2f, 37, 37},        {Op::Add, 4, 1.0f, -1, 3},
        {Op::Substract, 10, 0.2f, 100, 98}, {Op::Substract, 5, 1.0f, 2, -3},   {Op::Multiply, 2, 0.2f, 100, 40},
        {Op::Multiply, 3, 1.0f, 5, 15},     {Op::Divide, 2, 0.2f, 100, 10},    {Op::Divide, 4, 1.0f, 10, 2.5f},
        {Op::None, 7, 0.25f, 100, 25},      {Op::None, 7, 1.0f, 9, 9},
    };
    for (const Case& c : cases) {
        const auto result = MathGateSub::Calculate(c.operation, c.number, c.factor, c.input);
        // A fatal check, because reading the value of an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(result.has_value());
        EXPECT_FLOAT_EQ(*result, c.expected) << static_cast<int>(c.operation) << " " << c.number << " on " << c.input;
    }
}

// Dividing by zero (or by less) has no sound result: the value passes unchanged.
TEST_F(GatesTest, ADivisionByZeroOrLessLeavesTheValueAsItWas) {
    EXPECT_FALSE(MathGateSub::Calculate(Op::Divide, 0, 1.0f, 50).has_value());
    EXPECT_FALSE(MathGateSub::Calculate(Op::Divide, -2, 1.0f, 50).has_value());
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Divide, 0)});
    engine::testing::LogCapture log;
    // Calculate gives no result for a divisor of 0, so ApplyOperation hands back its input of 120
    // and logs one warning.
    const float result = PanelOf(gate).ApplyOperation(120);
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_FLOAT_EQ(result, 120);
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 1u);
}

TEST_F(GatesTest, TheEffectFactorIsTheTypesMultiplierAsAPercent) {
    configs.MathGatePowerEffectMultiplier = 20;
    configs.MathGateRateEffectMultiplier = 25;
    configs.MathGateRangeEffectMultiplier = 30;
    struct Case {
        const char* type;
        float expected;  // +10 on 100
    };
    // With +10, a multiplier of 20 percent adds 2, 25 adds 2.5 and 30 adds 3. A generic panel has
    // no effect at all, and a shuffle panel's 0.1 comes from a factor of one percent.
    const Case cases[] = {{"PowerMathGateType", 102},  {"RateMathGateType", 102.5f}, {"RangeMathGateType", 103},
                          {"GenericMathGateType", 100}, {"ShuffleGateType", 100.1f},  {"", 110}};
    for (const Case& c : cases) {
        // The pointer difference is the case's index, which spaces the gates 12 apart from 10 to
        // 70 and leaves 90 free for the multiplication below.
        MathGate& gate = AddGate({Panel(c.type, Op::Add, 10)}, 10.0f + static_cast<float>(&c - cases) * 12.0f);
        gate.BuildMathGateSubs();
        // The panel is initialised directly, since the level is not initialised in this test.
        PanelOf(gate).Initialize();
        EXPECT_FLOAT_EQ(PanelOf(gate).ApplyOperation(100), c.expected) << c.type;
    }
    // ×2 scales the whole product: 0.2 × 2 × 100.
    MathGate& times = AddGate({Panel("PowerMathGateType", Op::Multiply, 2)}, 90.0f);
    times.BuildMathGateSubs();
    PanelOf(times).Initialize();
    EXPECT_FLOAT_EQ(PanelOf(times).ApplyOperation(100), 40);
}

TEST(MathGateSubTextTest, SymbolsAndNumbersRoundHalvesToEven) {
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::Add, 10), "+10");
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::Substract, 5), "-5");
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::Multiply, 2), "\u00D72");
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::Divide, 2), "\u00F72");
    // 2.5 and 3.5 together tell the rounding apart: rounding halves up would give 3 and 4, while
    // halves to even gives 2 and 4.
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::Add, 2.5f), "+2");
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::Add, 3.5f), "+4");
    EXPECT_EQ(MathGateSub::CreateOperationReadableText(Op::None, 3), "3");
}

TEST(MathGateSubTextTest, AnOperationOutsideTheTableIsReportedNotCrashedOn) {
    engine::testing::LogCapture log;
    // The cast makes a value that no enumerator has, as damaged data could; the function must
    // answer and log the number instead of failing.
    EXPECT_EQ(MathGateSub::OperationSymbol(static_cast<Op>(7)), "");
    EXPECT_TRUE(log.Contains("Invalid MathOperation: 7."));
}

TEST_F(GatesTest, TheLimitStepContinuesPastTheTableByItsLastStep) {
    configs.MathGateLimits = {20, 30, 40};
    // Past the end the last difference repeats: 40 - 30 = 10, so index 3 gives 40 + 10 = 50 and
    // index 4 gives 60.
    const float expected[] = {20, 30, 40, 50, 60};
    for (int index = 0; index < 5; ++index) {
        // The step is read from the saved preferences at each call, so writing the key is enough
        // to change the result.
        engine::PlayerPrefs::SetInt(PlayerPrefKeys::MathGateLimitIndex, index);
        EXPECT_FLOAT_EQ(MathGateSub::CurrentMathGateLimit(), expected[index]) << index;
    }
    // A broken save before the table reads its first step; an empty table is no limit.
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::MathGateLimitIndex, -3);
    EXPECT_FLOAT_EQ(MathGateSub::CurrentMathGateLimit(), 20);
    configs.MathGateLimits.clear();
    // Compared with a huge bound rather than an exact value, since the only point is that no
    // number in play can reach it.
    EXPECT_GT(MathGateSub::CurrentMathGateLimit(), 1e30f);
}

TEST_F(GatesTest, AHitPastTheLimitStopsAtItShowsTheLimitAndShakes) {
    configs.EnableMathGateLimit = true;
    configs.MathGateLimits = {20, 30, 40};
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 18)});
    MathGateSub& panel = PanelOf(gate);
    ASSERT_NE(panel.CurrentLimitText(), nullptr);
    EXPECT_FALSE(panel.CurrentLimitText()->gameObject().activeSelf());

    // 18 + 5 = 23 is cut to 20, and the limit text, hidden at 18, appears with the cut.
    panel.IncreaseGateValue(5);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 20);
    EXPECT_EQ(panel.CurrentOperationText()->text, "+20");
    EXPECT_TRUE(panel.CurrentLimitText()->gameObject().activeSelf());
    EXPECT_EQ(panel.CurrentLimitText()->text, "Max 20");
    EXPECT_TRUE(panel.IsMaxValueReached());
    // The shake is looked for one frame after the hit, not in the same call.
    Step();
    EXPECT_TRUE(panel.IsLimitFeedbackPlaying());

    Step(60);
    EXPECT_FALSE(panel.IsLimitFeedbackPlaying());
    // The number is already at the limit and cannot change, but the hit must still start the shake
    // again.
    panel.IncreaseGateValue(5);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 20);
    Step();
    EXPECT_TRUE(panel.IsLimitFeedbackPlaying());
}

TEST_F(GatesTest, ASubtractionIsLimitedOnlyWithTheMinimumLimit) {
    configs.EnableMathGateLimit = true;
    configs.MathGateLimits = {20};
    // Both settings run in one scene, so the two gates stand at different distances and are built
    // and initialised by hand.
    for (const bool minimum : {false, true}) {
        configs.EnableMathGateMinimumLimit = minimum;
        MathGate& gate = AddGate({Panel("RateMathGateType", Op::Substract, 30)}, minimum ? 60.0f : 30.0f);
        gate.BuildMathGateSubs();
        gate.Initialize();
        MathGateSub& panel = PanelOf(gate);
        // The cut from 30 to 20 happens during setup, without any hit.
        EXPECT_FLOAT_EQ(panel.OperationNumber, minimum ? 20 : 30) << minimum;
        EXPECT_EQ(panel.CurrentOperationText()->text, minimum ? "-20" : "-30");
        // Even when cut to 20 a subtraction does not count as having reached its maximum, so no
        // shake may start.
        EXPECT_FALSE(panel.IsMaxValueReached());
        Step();
        EXPECT_FALSE(panel.IsLimitFeedbackPlaying());
    }
}

TEST_F(GatesTest, RaisingTheLimitStepRelabelsTheShownLimitsAtOnce) {
    configs.EnableMathGateLimit = true;
    configs.MathGateLimits = {20, 30, 40};
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 25), Panel("RangeMathGateType", Op::Add, 2)}, 3.0f);
    // The authored 25 is above the first limit, so the panel is cut to 20 and shows its limit from
    // the start.
    EXPECT_EQ(PanelOf(gate, 0).CurrentLimitText()->text, "Max 20");
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::MathGateLimitIndex, 1);
    // The new step is saved first, because the manager's update works from the saved one. It
    // reaches both panels, including the second, whose number of 2 is far from any limit.
    manager->UpdateMathGateLimits();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(PanelOf(gate, i).MaxValue(), 30);
        EXPECT_EQ(PanelOf(gate, i).CurrentLimitText()->text, "Max 30");
    }
    // The number is limited again only at its next hit: it was cut to 20 and now grows to 30.
    EXPECT_FLOAT_EQ(PanelOf(gate, 0).OperationNumber, 20);
    // 20 + 15 = 35 is cut to the new limit of 30.
    PanelOf(gate, 0).IncreaseGateValue(15);
    EXPECT_FLOAT_EQ(PanelOf(gate, 0).OperationNumber, 30);
}

TEST_F(GatesTest, AHiddenPanelChangesOnlyFromItsLastMissingHitOn) {
    configs.MathGateRevealToHiddenGateRequiredHitCount = 3;
    configs.EnableMathGateLimit = false;
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 10, true)});
    MathGateSub& panel = PanelOf(gate);
    ASSERT_NE(panel.hiddenSpriteRenderer.get(), nullptr);
    // The reference is kept across the reveal, so the final check reads the same material that the
    // hits dissolved.
    const engine::Material& cover = *panel.hiddenSpriteRenderer->material;
    EXPECT_TRUE(panel.hiddenLayout->activeSelf());
    EXPECT_FALSE(panel.titleLayout->activeSelf());
    EXPECT_FALSE(panel.spriteRenderer->enabled());

    // Hits are counted, not their size: after one of three the cover stands at 2/3, and the 4 is
    // not added.
    panel.IncreaseGateValue(4);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 10);
    EXPECT_NEAR(cover.GetFloat(engine::Material::DissolveValue), 2.0f / 3.0f, 1e-6);
    panel.IncreaseGateValue(4);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 10);
    EXPECT_TRUE(panel.IsHidden);

    // The third hit both reveals the panel and counts in full, 10 + 4 = 14; the first two are not
    // made up for.
    panel.IncreaseGateValue(4);
    EXPECT_FALSE(panel.IsHidden);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 14);
    EXPECT_FLOAT_EQ(cover.GetFloat(engine::Material::DissolveValue), 0.0f);
    EXPECT_FALSE(panel.hiddenLayout->activeSelf());
    EXPECT_TRUE(panel.titleLayout->activeSelf());
    EXPECT_TRUE(panel.spriteRenderer->enabled());
    EXPECT_EQ(panel.operationTexts.back()->text, "+14");
}

TEST_F(GatesTest, ShotsShrinkASubtractionThroughZeroIntoAnAddition) {
    configs.EnableMathGateLimit = false;
    MathGate& gate = MakeGate({Panel("RangeMathGateType", Op::Substract, 5)});
    MathGateSub& panel = PanelOf(gate);
    // The signed value runs -5, -3, -1, 1, 3. The sign lives in Operation and the number stays at
    // zero or above, so the step from -1 to 1 turns the subtraction into an addition of 1.
    const char* expected[] = {"-3", "-1", "+1", "+3"};
    for (const char* text : expected) {
        panel.IncreaseGateValue(2);
        EXPECT_EQ(panel.operationTexts.back()->text, text);
        EXPECT_GE(panel.OperationNumber, 0.0f);
    }
    EXPECT_EQ(panel.Operation, Op::Add);
    // The face turned from the negative colour to the type's.
    EXPECT_EQ(panel.spriteRenderer->colorOverride()->r, configs.MathGateRangeBodyMaterial.r);
}

TEST_F(GatesTest, MultiplicationsAndDivisionsIgnoreShots) {
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Multiply, 2), Panel("RateMathGateType", Op::Divide, 2)}, 3.0f);
    engine::testing::LogCapture log;
    for (std::size_t i = 0; i < 2; ++i) {
        PanelOf(gate, i).IncreaseGateValue(5);
        // The second hit shows that a panel reports an unsupported operation once: four hits on
        // two panels leave two errors.
        PanelOf(gate, i).IncreaseGateValue(5);
        EXPECT_FLOAT_EQ(PanelOf(gate, i).OperationNumber, 2);
    }
    EXPECT_TRUE(log.Contains("Can't support Multiply operation right now"));
    EXPECT_TRUE(log.Contains("Can't support Divide operation right now"));
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2u);
}

TEST_F(GatesTest, AShuffleGateLevelsUpOnceItsBarIsFull) {
    configs.MathGateShuffleLevelUpLimit = 100;
    MathGate& gate = MakeGate({Panel("ShuffleGateType", Op::Add, 0)}, 6.0f);
    MathGateSub& panel = PanelOf(gate);
    auto* shuffle = dynamic_cast<ShuffleGateType*>(panel.mathGateType());
    ASSERT_NE(shuffle, nullptr);
    EXPECT_TRUE(panel.onlyTitleLayout->activeSelf());
    EXPECT_EQ(panel.titleTexts[1]->text, "Shuffle");
    MathGateFillBar& bar = *panel.gateLevelProgressBar;

    panel.IncreaseGateValue(40);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f);
    panel.IncreaseGateValue(40);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.8f);
    EXPECT_EQ(shuffle->GateLevel(), 0);
    // The sum of 120 passes the limit of 100: the level goes up by one and the value stays at 100
    // instead of carrying the extra 20 over.
    panel.IncreaseGateValue(40);
    EXPECT_EQ(shuffle->GateLevel(), 1);
    EXPECT_FLOAT_EQ(shuffle->CurrentLevelUpValue(), 100);
    EXPECT_EQ(panel.titleTexts[1]->text, "Shuffle +");
    EXPECT_FALSE(panel.gateLevelCanvas->activeSelf());

    // A hit after the level-up has nothing left to fill, so the value must hold at 100.
    panel.IncreaseGateValue(40);
    EXPECT_FLOAT_EQ(shuffle->CurrentLevelUpValue(), 100);
    // A shuffle panel's number is not what bullets change.
    EXPECT_FLOAT_EQ(panel.OperationNumber, 0);
}

TEST_F(GatesTest, ATypeFlaggingACustomValueItDoesNotHandleSaysSo) {
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 1)});
    engine::testing::LogCapture log;
    // The qualified name runs the base class's version whatever the power type overrides, and that
    // version only logs.
    PanelOf(gate).mathGateType()->MathGateTypeBase::CustomGateValueIncrease(3);
    EXPECT_TRUE(log.Contains("Custom Gate Value flagged but not used!"));
}

TEST_F(GatesTest, EachTypeColoursAndTitlesItsPanel) {
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 5), Panel("RateMathGateType", Op::Substract, 5),
                               Panel("GenericMathGateType", Op::Add, 5)},
                              2.0f);
    MathGateSub& power = PanelOf(gate, 0);
    EXPECT_EQ(power.titleTexts[0]->text, "Power");
    EXPECT_TRUE(power.titleLayout->activeSelf());
    EXPECT_EQ(*power.body->colorOverride(), configs.MathGatePowerBodyMaterial);
    const engine::Color face = *power.spriteRenderer->colorOverride();
    // The face has the type's colour but its own alpha, so both sides are made opaque before they
    // are compared.
    EXPECT_EQ(face.WithAlpha(1.0f), configs.MathGatePowerBodyMaterial.WithAlpha(1.0f));
    EXPECT_LT(face.a, 1.0f);  // see-through

    MathGateSub& rate = PanelOf(gate, 1);
    // A subtraction turns only the face to the negative colour; the body keeps its type's.
    EXPECT_EQ(rate.spriteRenderer->colorOverride()->WithAlpha(1.0f), rate.negativeOperationColor.WithAlpha(1.0f));
    EXPECT_EQ(*rate.body->colorOverride(), configs.MathGateRateBodyMaterial);

    MathGateSub& generic = PanelOf(gate, 2);
    EXPECT_TRUE(generic.simpleLayout->activeSelf());
    EXPECT_FALSE(generic.titleLayout->activeSelf());
    // A generic panel's face takes the common positive colour instead of one of its own.
    EXPECT_EQ(generic.spriteRenderer->colorOverride()->WithAlpha(1.0f), generic.positiveOperationColor.WithAlpha(1.0f));
}

}  // namespace
