/*
 * Turns SDL finger and mouse events into the engine's pointer calls. Feed drops mouse events made
 * up from touches, converts the position and passes it on with the touch id. TakenByPanel relies
 * on those same made-up events to learn that a finger pressed the panel; from then on finger
 * events are held back until the last finger has lifted.
 */
#include "platform/web/WebPointer.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace platform {
namespace {

// SDL marks the mouse events it derives from touches with a special device id, kept in a different
// member for buttons and for motion.
bool IsMouseFromTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEMOTION:
            return event.motion.which == SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

// Finger ids are the browser's touch identifiers (small, from 0); touch 0 is the mouse's.
int TouchId(SDL_FingerID finger) { return static_cast<int>(finger & 0x3fffffff) + 1; }

}  // namespace

void WebPointer::TakenByPanel(const SDL_Event& event) {
    // The made-up press has to arrive before the finger's own event, or the game would already
    // have seen the finger go down.
    if (event.type == SDL_MOUSEBUTTONDOWN && IsMouseFromTouch(event)) _touchOnPanel = true;
}

void WebPointer::Feed(const SDL_Event& event, glm::ivec2 drawable, glm::ivec2 window) {
    if (IsMouseFromTouch(event)) return;
    const glm::vec2 size(drawable);
    // A 540-wide canvas with a 1080-wide buffer gives a scale of 2. A window size of zero falls
    // back to 1 and avoids a division by zero.
    const glm::vec2 scale = window.x > 0 && window.y > 0 ? size / glm::vec2(window) : glm::vec2(1.0f);
    // Finger positions come as fractions of the canvas, mouse positions in CSS pixels.
    auto finger = [&](const SDL_TouchFingerEvent& f) { return glm::vec2(f.x * size.x, (1.0f - f.y) * size.y); };
    // With a buffer 1920 high and a scale of 2, a mouse y of 100 from the top becomes 1920 - 200 =
    // 1720 from the bottom.
    auto mouse = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * scale.x, size.y - static_cast<float>(y) * scale.y);
    };
    switch (event.type) {
        case SDL_FINGERDOWN:
            // One flag serves all fingers, so a second finger beside the one on the panel is held
            // back too.
            if (_touchOnPanel) break;
            engine::Input::PointerPressed(finger(event.tfinger).x, finger(event.tfinger).y, TouchId(event.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            if (_touchOnPanel) break;
            engine::Input::PointerMoved(finger(event.tfinger).x, finger(event.tfinger).y, TouchId(event.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            if (_touchOnPanel) {
                // The panel's gesture ends when its last finger lifts.
                if (SDL_GetNumTouchFingers(event.tfinger.touchId) == 0) _touchOnPanel = false;
                break;
            }
            engine::Input::PointerReleased(finger(event.tfinger).x, finger(event.tfinger).y, TouchId(event.tfinger.fingerId));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Other mouse buttons do not reach the game.
            if (event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = mouse(event.button.x, event.button.y);
                engine::Input::PointerPressed(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = mouse(event.button.x, event.button.y);
                engine::Input::PointerReleased(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            // Motion is passed on with or without a button held.
            const glm::vec2 p = mouse(event.motion.x, event.motion.y);
            engine::Input::PointerMoved(p.x, p.y);
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
