// The repeating timer of the burning and bleeding effects.

#include "combat/CombatTestScene.h"
#include "squad/Repeater.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::Frame;

// The tests drive a repeater with simulated frames and count its repeats and its completion. Time
// must be advanced after construction for anything to fire, and the callbacks write to locals of
// the test.
TEST_F(CombatTest, ARepeaterFiresOncePerWholeIntervalThenCompletes) {
    engine::GameObject& target = scene.CreateGameObject("Target");
    std::vector<double> repeats;
    int completions = 0;
    Repeater repeater(0.5f, 3, [&] { repeats.push_back(engine::Time::time()); }, &target, [&] { ++completions; });
    Run(2.0f);
    ASSERT_EQ(repeats.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(repeats[i], 0.5 * static_cast<double>(i + 1)) << i;
        EXPECT_LT(repeats[i], 0.5 * static_cast<double>(i + 1) + 2.0 * Frame) << "in the first frame at or after it";
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(repeater.IsRunning());
}

TEST_F(CombatTest, ARepeaterWhoseObjectIsGoneSkipsItsRepeatsButStillCompletes) {
    engine::GameObject& target = scene.CreateGameObject("Target");
    int repeats = 0;
    int completions = 0;
    Repeater repeater(0.5f, 3, [&] { ++repeats; }, &target, [&] { ++completions; });
    // One repeat has happened at 0.5 s. The second run reaches 2.1 s, past the end at 1.5 s, so
    // the completion falls after the object is gone.
    Run(0.6f);
    scene.Destroy(target);
    Run(1.5f);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(CombatTest, ALongFrameGivesOneRepeat) {
    engine::GameObject& target = scene.CreateGameObject("Target");
    int repeats = 0;
    Repeater repeater(0.1f, 5, [&] { ++repeats; }, &target, {});
    // A single frame of 0.3 s spans three intervals of 0.1 s, yet the missed ones are not made up
    // within it.
    Step(1, 0.3f);
    EXPECT_EQ(repeats, 1);
}

}  // namespace
