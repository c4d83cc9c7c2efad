/*
 * Evaluates gradients inside, at and beyond their keys, and checks that keys read out, edited and
 * handed to SetKeys take effect. Colour and alpha keys are separate lists, each blended over its
 * own times.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Sample {
    float time;
    Color expected;
};

TEST(Gradient, BlendsBetweenKeysAndHoldsPastTheEnds) {
    // Keys out of order and past the span are sorted and clamped.
    const Gradient g({{{0, 0, 1, 1}, 1.5f}, {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // At 0.25 the colour is half way from red at 0 to green at 0.5, while alpha, falling from 1 to
    // 0 over the whole span, is 0.75.
    const Sample samples[] = {
        {-1.0f, {1, 0, 0, 1}},   {0.0f, {1, 0, 0, 1}}, {0.25f, {0.5f, 0.5f, 0, 0.75f}},
        {0.5f, {0, 1, 0, 0.5f}}, {1.0f, {0, 0, 1, 0}}, {2.0f, {0, 0, 1, 0}},
    };
    for (const Sample& s : samples) {
        const Color c = g.Evaluate(s.time);
        EXPECT_NEAR(c.r, s.expected.r, 1e-5f) << s.time;
        EXPECT_NEAR(c.g, s.expected.g, 1e-5f) << s.time;
        EXPECT_NEAR(c.b, s.expected.b, 1e-5f) << s.time;
        EXPECT_NEAR(c.a, s.expected.a, 1e-5f) << s.time;
    }
}

TEST(Gradient, WithoutKeysIsOpaqueWhite) { EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White()); }

TEST(Gradient, KeysCanBeReadAndWrittenBack) {
    Gradient g = Gradient::Between({1, 1, 1, 1}, {0.2f, 0.4f, 1, 0});
    auto colors = g.colorKeys();
    for (auto& key : colors) {
        // Only the end key, with r = 0.2, is replaced. Its alpha stays 0 because alpha keys are
        // passed back unchanged.
        if (key.color.r < 0.97f) key.color = {1, 0, 0, 1};
    }
    g.SetKeys(colors, g.alphaKeys());
    EXPECT_EQ(g.Evaluate(1.0f), Color(1, 0, 0, 0));
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 1, 1, 1));
}

}  // namespace
