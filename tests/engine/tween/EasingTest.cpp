/*
 * Samples the easing curves and checks their ends, symmetry, known values and overshoot. Two tests
 * reach the curves by casting integers to Ease, so they depend on the order of the enumerators.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace engine;

namespace {
// Correct only while InOutBounce is the last enumerator and the values run from 0 without gaps; a
// curve added behind it would not be tested.
constexpr int CurveCount = static_cast<int>(Ease::InOutBounce) + 1;
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < CurveCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << "curve " << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << "curve " << i;
    }
}

TEST(EasingTest, InOutCurvesAreSymmetricAboutTheMiddle) {
    // From InSine onward the curves come in threes, In, Out and InOut, so i + 2 is the InOut
    // member of each family.
    for (int i = static_cast<int>(Ease::InSine); i < CurveCount; i += 3) {
        const auto inOut = static_cast<Ease>(i + 2);
        EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, 1e-4f) << "curve " << i + 2;
        for (float t : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(Easing::Evaluate(inOut, 1.0f - t), 1.0f - Easing::Evaluate(inOut, t), 1e-4f)
                << "curve " << i + 2 << " at " << t;
        }
    }
}

TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand: InQuad is 0.5 * 0.5 = 0.25 and OutQuad its mirror, 1 - 0.25. OutSine at a
    // third is sin 30° = 0.5, InExpo is 2^-5 = 0.03125 and OutCirc is the root of 1 - 0.25.
    // OutBounce first touches 1 at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f) << "curve " << static_cast<int>(c.ease);
    }
}

TEST(EasingTest, BackAndElasticOvershootBetweenTheirEnds) {
    auto extremes = [](Ease ease) {
        // Low starts at 1 and high at 0, so the 201 samples, both ends included, can only widen
        // the range.
        std::array<float, 2> lowHigh{1.0f, 0.0f};
        for (int i = 0; i <= 200; ++i) {
            const float v = Easing::Evaluate(ease, static_cast<float>(i) / 200.0f);
            lowHigh[0] = std::min(lowHigh[0], v);
            lowHigh[1] = std::max(lowHigh[1], v);
        }
        return lowHigh;
    };
    // The pop-ins: OutBack rises about 10 % past the end before settling.
    EXPECT_NEAR(extremes(Ease::OutBack)[1], 1.1f, 0.01f);
    EXPECT_LT(extremes(Ease::InBack)[0], -0.09f);
    EXPECT_GT(extremes(Ease::OutElastic)[1], 1.2f);
    // A bigger overshoot pulls further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
}
