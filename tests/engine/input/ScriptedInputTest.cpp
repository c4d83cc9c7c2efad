#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::ScriptedInput;

struct Seen {
    bool down;
    bool held;
    bool up;
    glm::vec2 position;
};

// Plays the script through one frame past its end, recording what the game would read.
std::vector<Seen> Play(const ScriptedInput& script) {
    std::vector<Seen> seen;
    for (int frame = 0; frame <= script.LastFrame() + 1; ++frame) {
        Input::BeginFrame();
        script.Apply(frame);
        seen.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::PointerPosition()});
    }
    return seen;
}

class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() { Input::Reset(); }
    ~ScriptedInputTest() override { Input::Reset(); }
};

TEST_F(ScriptedInputTest, DragMovesInEqualStepsBetweenPressAndRelease) {
    ScriptedInput script;
    // Added out of order on purpose: the drag still starts where the press put the finger.
    script.ReleaseAt(6).DragTo(2, {200, 60}, 4).PressAt(1, {100, 100});
    ASSERT_EQ(script.LastFrame(), 6);

    const std::vector<Seen> expected{
        {false, false, false, {0, 0}},     {true, true, false, {100, 100}}, {false, true, false, {125, 90}},
        {false, true, false, {150, 80}},   {false, true, false, {175, 70}}, {false, true, false, {200, 60}},
        {false, false, true, {200, 60}},   {false, false, false, {200, 60}},
    };
    const std::vector<Seen> seen = Play(script);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i);
        EXPECT_EQ(seen[i].down, expected[i].down);
        EXPECT_EQ(seen[i].held, expected[i].held);
        EXPECT_EQ(seen[i].up, expected[i].up);
        EXPECT_FLOAT_EQ(seen[i].position.x, expected[i].position.x);
        EXPECT_FLOAT_EQ(seen[i].position.y, expected[i].position.y);
    }
}

TEST_F(ScriptedInputTest, TapIsAPressAndReleaseInOneFrame) {
    ScriptedInput script;
    script.TapAt(3, {270, 480}).DragTo(5, {0, 0}, 0);
    const std::vector<Seen> seen = Play(script);
    EXPECT_TRUE(seen[3].down && seen[3].up && !seen[3].held);
    EXPECT_EQ(seen[3].position, glm::vec2(270, 480));
    // A drag of no frames is a jump on its own frame.
    EXPECT_EQ(seen[5].position, glm::vec2(0, 0));
    EXPECT_FALSE(seen[4].down || seen[4].up);
}

}  // namespace
