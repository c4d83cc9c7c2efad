/*
 * Feeds pointer events to the static Input state and checks what a frame then reads back. The
 * usual order is BeginFrame, then events, then reads, since BeginFrame clears the down and up
 * edges of the frame before. Input is shared by the whole process, so the fixture resets it before
 * and after each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Input;

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

// The events are fed after BeginFrame; the three flags are what Input must then report for that
// same frame.
struct Frame {
    std::function<void()> events;
    bool down;
    bool held;
    bool up;
};

// Runs frames as the main loop does (begin, feed, read) and checks the three pointer states.
void RunFrames(const std::vector<Frame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Names the frame in a failure, as the checks below are the same lines for each frame.
        SCOPED_TRACE(::testing::Message() << "frame " << i);
        Input::BeginFrame();
        frames[i].events();
        EXPECT_EQ(Input::GetPointerDown(), frames[i].down);
        EXPECT_EQ(Input::GetPointer(), frames[i].held);
        EXPECT_EQ(Input::GetPointerUp(), frames[i].up);
    }
}

TEST_F(InputTest, EdgesLastOneFrameAndHeldLastsUntilRelease) {
    RunFrames({
        {[] {}, false, false, false},
        {[] { Input::PointerPressed(10, 20); }, true, true, false},
        {[] { Input::PointerMoved(30, 20); }, false, true, false},
        {[] {}, false, true, false},
        {[] { Input::PointerReleased(40, 20); }, false, false, true},
        {[] {}, false, false, false},
    });
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(40, 20)) << "the last position stays readable";
}

// Edges are kept until the next BeginFrame while held follows the latest event, so a press and
// release in one frame reads down and up but not held.
TEST_F(InputTest, QuickTapsWithinOneFrameAreNeverLost) {
    RunFrames({
        {[] { Input::PointerPressed(5, 5), Input::PointerReleased(5, 5); }, true, false, true},
        {[] {}, false, false, false},
        {[] { Input::PointerPressed(5, 5); }, true, true, false},
        // Lifted and put down again before the frame ran: both edges, and still held.
        {[] { Input::PointerReleased(5, 5), Input::PointerPressed(6, 6); }, true, true, true},
    });
}

TEST_F(InputTest, OnlyThePrimaryTouchDrivesThePointer) {
    Input::PointerPressed(100, 100, 0);
    // Clears the first finger's down edge, so a down edge seen below could only come from the
    // second finger.
    Input::BeginFrame();
    Input::PointerPressed(500, 500, 1);
    Input::PointerMoved(600, 600, 1);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_FALSE(Input::GetPointerDown()) << "a second finger is not a new press";
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 100));

    // Lifting the first finger ends the pointer; the second does not take over (no jump).
    Input::BeginFrame();
    Input::PointerReleased(110, 100, 0);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::TouchCount(), 1);
    // Finger 1 is still touching, yet its move to 700 leaves the position at (110, 100), where
    // finger 0 lifted.
    Input::PointerMoved(700, 700, 1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(110, 100));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstTouchIsSeen) {
    Input::PointerPressed(100, 100, 0);
    Input::PointerPressed(500, 500, 1);
    ASSERT_EQ(Input::TouchCount(), 2);

    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::TouchCount(), 1) << "switching off drops the extra finger";
    Input::PointerPressed(300, 300, 2);
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::BeginFrame();
    // Finger 1 was dropped at the switch, so its late release must neither end finger 0's hold nor
    // lower the count from 1.
    Input::PointerReleased(500, 500, 1);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp()) << "a dropped finger's release means nothing";
    EXPECT_EQ(Input::TouchCount(), 1);

    Input::SetMultiTouchEnabled(true);
    // Touch 2 was ignored while multi-touch was off, so it counts only from this new press.
    Input::PointerPressed(300, 300, 2);
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, AHoveringMouseMovesThePositionButNeverPresses) {
    Input::BeginFrame();
    Input::PointerMoved(70, 80);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(70, 80));
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerDown());
}

}  // namespace
