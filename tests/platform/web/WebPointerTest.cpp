/*
 * Feeds hand-made SDL touch and mouse events to the pointer and reads the result back from
 * engine::Input. Fingers arrive as fractions of the canvas and the mouse in window pixels, so each
 * event is passed with both the drawable and the window size. Either kind must end as drawable
 * pixels counted from the bottom edge. The input state is static, so the fixture resets it around
 * each test.
 */
#include "platform/web/WebPointer.h"

#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::WebPointer;

// A 540×960 CSS canvas drawn at device pixel ratio 2.
constexpr glm::ivec2 kDrawable{1080, 1920};
constexpr glm::ivec2 kWindow{540, 960};

// x and y run from 0 to 1 across the canvas, with y counted downwards as SDL does.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// `which` tells a real mouse from the one SDL makes up for touches, which carries
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class WebPointerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        // Opens a frame, so that the presses a test feeds count as new in it.
        engine::Input::BeginFrame();
    }
    void TearDown() override { engine::Input::Reset(); }

    WebPointer pointer;
};

TEST_F(WebPointerTest, FingersBecomeDevicePixelsWithYUp) {
    // 0.25 of 1080 is 270. 0.25 of 1920 is 480 from the top, which is 1440 from the bottom.
    pointer.Feed(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.25f), kDrawable, kWindow);
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_EQ(engine::Input::PointerPosition(), glm::vec2(270.0f, 1440.0f));

    // A new frame ends the "just pressed" state, so what is checked next is the finger being held.
    engine::Input::BeginFrame();
    pointer.Feed(Finger(SDL_FINGERMOTION, 0, 0.5f, 1.0f), kDrawable, kWindow);
    EXPECT_TRUE(engine::Input::GetPointer());
    EXPECT_EQ(engine::Input::PointerPosition(), glm::vec2(540.0f, 0.0f));

    pointer.Feed(Finger(SDL_FINGERUP, 0, 0.5f, 1.0f), kDrawable, kWindow);
    EXPECT_TRUE(engine::Input::GetPointerUp());
}

TEST_F(WebPointerTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // SDL sends them beside the finger's own events: counting both would press twice.
    pointer.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 100), kDrawable, kWindow);
    EXPECT_FALSE(engine::Input::GetPointerDown());
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST_F(WebPointerTest, ARealMouseIsScaledFromCssPixels) {
    // Twice (135, 240) is (270, 480) from the top, the same point that the finger test reaches
    // with 0.25.
    pointer.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 135, 240), kDrawable, kWindow);
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_EQ(engine::Input::PointerPosition(), glm::vec2(270.0f, 1440.0f));
    pointer.Feed(MouseButton(SDL_MOUSEBUTTONUP, 0, 135, 240), kDrawable, kWindow);
    EXPECT_TRUE(engine::Input::GetPointerUp());
}

TEST_F(WebPointerTest, TheFirstFingerSteersAndTheSwitchDecidesAboutTheSecond) {
    for (const bool multiTouch : {true, false}) {
        SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
        // The fixture's reset ran once for both rounds; without this one the fingers of the first
        // round would still be down in the second.
        engine::Input::Reset();
        engine::Input::SetMultiTouchEnabled(multiTouch);
        engine::Input::BeginFrame();
        pointer.Feed(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), kDrawable, kWindow);
        pointer.Feed(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f), kDrawable, kWindow);
        EXPECT_EQ(engine::Input::TouchCount(), multiTouch ? 2 : 1);
        // The second finger moves far away, yet the position must stay at the first one's: half of
        // 1080 by half of 1920, whether or not the second is counted.
        pointer.Feed(Finger(SDL_FINGERMOTION, 1, 0.1f, 0.1f), kDrawable, kWindow);
        EXPECT_EQ(engine::Input::PointerPosition(), glm::vec2(540.0f, 960.0f));
    }
}

TEST_F(WebPointerTest, AGestureThePanelTookNeverReachesTheGame) {
    // The panel sees the made-up mouse press, while the game is fed the finger's events. Both mean
    // one spot: 500 of 540 is about 0.93 and 20 of 960 about 0.02. Taking the press must therefore
    // also silence the finger that follows, its motion included.
    const SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 500, 20);
    pointer.TakenByPanel(press);
    pointer.Feed(Finger(SDL_FINGERDOWN, 0, 0.93f, 0.02f), kDrawable, kWindow);
    pointer.Feed(Finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f), kDrawable, kWindow);
    EXPECT_FALSE(engine::Input::GetPointerDown());
    EXPECT_FALSE(engine::Input::GetPointer());
}

}  // namespace
