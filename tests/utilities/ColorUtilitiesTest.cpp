/*
 * Checks the conversion between RGB and HSV in both directions, with hue as a fraction of a full
 * turn and alpha carried along.
 */
#include "utilities/ColorUtilities.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorUtilitiesTest, HsvRoundTripsAndWrapsTheHue) {
    struct Case {
        engine::Color rgb;
        glm::vec4 hsv;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, 1.0f, 0.5f}, {2.0f / 3.0f, 1.0f, 1.0f, 0.5f}},
        {{1.0f, 0.0f, 0.5f, 1.0f}, {11.0f / 12.0f, 1.0f, 1.0f, 1.0f}},
        {{0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.5f, 1.0f}},
        {{0.2f, 0.6f, 0.4f, 1.0f}, {5.0f / 12.0f, 2.0f / 3.0f, 0.6f, 1.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec4 hsv = ColorUtilities::RGBToHSV(c.rgb);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(hsv[i], c.hsv[i], 1e-5f) << "component " << i;
        const engine::Color back = ColorUtilities::HSVToRGB(hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, c.rgb.a);
    }
    // A hue of 1 is a full turn and must land on red, just like 0.
    const engine::Color wrapped = ColorUtilities::HSVToRGB(glm::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(wrapped, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
