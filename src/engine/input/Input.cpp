/*
 * Holds one process-wide pointer state that the event calls change and the getters read. Each
 * event goes to the observer first and then updates the list of held touches; only the primary
 * touch also sets the down and up edges. Those edges stay set until BeginFrame clears them, so it
 * has to run before the frame's events, not after.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct InputState {
    std::vector<int> heldTouches;  // in press order; rarely more than two
    // While set, this id is also in heldTouches. When it lifts, no remaining finger inherits it,
    // so GetPointer can be false while TouchCount is still 1.
    std::optional<int> primaryTouch;
    glm::vec2 position{0.0f, 0.0f};
    bool wentDown = false;
    bool wentUp = false;
    bool multiTouchEnabled = true;
    bool cursorVisible = true;
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0.0f;
    std::function<void(const PointerEvent&)> observer;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsHeld(const InputState& state, int touchId) {
    return std::find(state.heldTouches.begin(), state.heldTouches.end(), touchId) != state.heldTouches.end();
}

void Observe(const InputState& state, PointerEvent::Kind kind, float x, float y, int touchId) {
    // Calling an empty std::function throws, hence the test.
    if (state.observer) state.observer(PointerEvent{kind, x, y, touchId});
}

void Move(InputState& state, float x, float y, int touchId) {
    // The second condition lets a hovering mouse move the position. If the primary finger has
    // lifted while another is still held, neither holds and that finger's moves leave the position
    // alone.
    if (state.primaryTouch == touchId || state.heldTouches.empty()) {
        state.position = {x, y};
    }
}

}  // namespace

bool Input::GetPointerDown() { return State().wentDown; }

bool Input::GetPointer() { return State().primaryTouch.has_value(); }

bool Input::GetPointerUp() { return State().wentUp; }

glm::vec2 Input::PointerPosition() { return State().position; }

int Input::TouchCount() { return static_cast<int>(State().heldTouches.size()); }

float Input::Dpi() { return State().dpi; }

int Input::ScreenWidth() { return State().screenWidth; }

int Input::ScreenHeight() { return State().screenHeight; }

bool Input::MultiTouchEnabled() { return State().multiTouchEnabled; }

void Input::SetMultiTouchEnabled(bool enabled) {
    InputState& state = State();
    state.multiTouchEnabled = enabled;
    if (!enabled) {
        // A finger dropped here needs no later cleanup: its release finds no entry in the list and
        // changes nothing.
        state.heldTouches.clear();
        if (state.primaryTouch) {
            state.heldTouches.push_back(*state.primaryTouch);
        }
    }
}

bool Input::CursorVisible() { return State().cursorVisible; }

void Input::SetCursorVisible(bool visible) { State().cursorVisible = visible; }

void Input::BeginFrame() {
    // Only the edges are cleared; held touches and the position carry over into the new frame.
    State().wentDown = false;
    State().wentUp = false;
}

void Input::PointerPressed(float x, float y, int touchId) {
    InputState& state = State();
    Observe(state, PointerEvent::Kind::Press, x, y, touchId);
    if (IsHeld(state, touchId)) {
        // A repeated press of a held finger carries no new edge.
        Move(state, x, y, touchId);
        return;
    }
    // The ignored finger is not recorded, so its release is ignored as well, even if multi-touch
    // is switched on in between.
    if (!state.multiTouchEnabled && !state.heldTouches.empty()) {
        return;
    }
    state.heldTouches.push_back(touchId);
    // Other fingers may still be down here: after the primary one lifts, the next new press
    // becomes primary.
    if (!state.primaryTouch) {
        state.primaryTouch = touchId;
        state.position = {x, y};
        state.wentDown = true;
    }
}

void Input::PointerMoved(float x, float y, int touchId) {
    InputState& state = State();
    Observe(state, PointerEvent::Kind::Move, x, y, touchId);
    Move(state, x, y, touchId);
}

void Input::PointerReleased(float x, float y, int touchId) {
    InputState& state = State();
    Observe(state, PointerEvent::Kind::Release, x, y, touchId);
    auto it = std::find(state.heldTouches.begin(), state.heldTouches.end(), touchId);
    // Covers touches that were ignored, dropped or never pressed; they must not cause an up edge.
    if (it == state.heldTouches.end()) {
        return;
    }
    state.heldTouches.erase(it);
    if (state.primaryTouch == touchId) {
        state.primaryTouch.reset();
        state.position = {x, y};
        state.wentUp = true;
    }
}

void Input::SetScreen(int width, int height, float dpi) {
    InputState& state = State();
    state.screenWidth = width;
    state.screenHeight = height;
    state.dpi = dpi;
}

void Input::Feed(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Press:
            PointerPressed(event.x, event.y, event.touchId);
            break;
        case PointerEvent::Kind::Move:
            PointerMoved(event.x, event.y, event.touchId);
            break;
        case PointerEvent::Kind::Release:
            PointerReleased(event.x, event.y, event.touchId);
            break;
    }
}

void Input::SetEventObserver(std::function<void(const PointerEvent&)> observer) {
    State().observer = std::move(observer);
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
