#pragma once
// The pointer the game reads: the primary touch on a phone, mouse button 0 on the desktop, a
// script when headless. One per process, reached through static calls like Unity's Input.
//
// Coordinates, both fed in and read out, are pixels with the origin at the bottom-left corner of
// the screen and y pointing up (Unity's mouse position convention); the desktop layer flips the
// window system's top-left y before feeding them.
//
// Frames: the platform calls BeginFrame() once at the start of every frame, then feeds the
// frame's events, then the game updates and reads. Down and up are edges of the current frame;
// a press and a release inside one frame are both seen (down and up both true, held false), so
// a quick tap is never lost.
//
// Touches: the primary pointer is the finger that goes down while none is primary; it drives
// down/held/up and the position until it lifts. Other fingers only count in TouchCount and never
// take over the pointer, so lifting the first of two fingers cannot make the position jump.
// With multi-touch disabled only the first touch is seen at all: other fingers are ignored.
// Main thread only.

#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>

#include <functional>

namespace engine {

class Input {
public:
    // Read by the game.
    static bool GetPointerDown();  // the primary pointer went down this frame
    static bool GetPointer();      // the primary pointer is held now
    static bool GetPointerUp();    // the primary pointer went up this frame
    // Where the primary pointer is, or was last seen (a hovering mouse also moves it).
    static glm::vec2 PointerPosition();
    static int TouchCount();
    // Dots per inch as the screen reports it, unaltered: 0 means the screen did not say, and
    // every caller that converts pixels to inches must allow for it.
    static float Dpi();
    static int ScreenWidth();
    static int ScreenHeight();
    // On by default, as on the phone.
    static bool MultiTouchEnabled();
    // Switching it off drops every touch but the primary one.
    static void SetMultiTouchEnabled(bool enabled);
    // Whether the system's own pointer is drawn (on by default); a game that draws its own
    // pointer hides it. The platform shows or hides it once a frame.
    static bool CursorVisible();
    static void SetCursorVisible(bool visible);

    // Fed by the platform layer. `touchId` tells fingers apart; the mouse is touch 0.
    static void BeginFrame();
    static void PointerPressed(float x, float y, int touchId = 0);
    static void PointerMoved(float x, float y, int touchId = 0);
    static void PointerReleased(float x, float y, int touchId = 0);
    static void SetScreen(int width, int height, float dpi);
    // The same as the matching Pointer* call.
    static void Feed(const PointerEvent& event);

    // Sees every pointer event fed in, before Input acts on it, exactly as it was fed (the
    // recorder of --record); an empty function removes it.
    static void SetEventObserver(std::function<void(const PointerEvent&)> observer);

    // Back to the start-up state: no touches, no edges, multi-touch on, cursor shown, no screen,
    // no observer.
    static void Reset();
};

}  // namespace engine
