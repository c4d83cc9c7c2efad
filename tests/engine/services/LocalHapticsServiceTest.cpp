/*
 * Checks that the local haptics service writes a debug log line in place of a vibration, and that
 * None or a switched-off service logs nothing.
 */
#include "engine/services/LocalHapticsService.h"

#include "engine/reflect/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;
using engine::LogSeverity;
using engine::testing::LogCapture;

TEST(LocalHapticsServiceTest, LogsEachPresetItWouldPlay) {
    struct Case {
        const char* name;
        bool enabled;
        HapticPreset preset;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {"preset", true, HapticPreset::SoftImpact, "haptics: SoftImpact"},
        {"none", true, HapticPreset::None, nullptr},
        {"switched off", false, HapticPreset::Success, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LocalHapticsService haptics;
        haptics.SetEnabled(c.enabled);
        EXPECT_EQ(haptics.IsEnabled(), c.enabled);
        // Created after SetEnabled, so the count covers only what Play logs. Silent rows must
        // leave it at zero.
        LogCapture log;
        haptics.Play(c.preset);
        EXPECT_EQ(log.Count(LogSeverity::Debug), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

}  // namespace
