#pragma once
// Touch and mouse as the one pointer the game reads (engine::Input). Every finger is its own
// touch (ids from 1), so the first finger steers and the multi-touch switch decides what the
// others do; a real mouse is touch 0, as on the desktop. The mouse events SDL makes up from
// touches are dropped: the finger already said it. Positions become drawing-buffer pixels with
// y up.

#include <glm/vec2.hpp>

union SDL_Event;

namespace platform {

class WebPointer {
public:
    // Feeds one event. `drawable` is the drawing buffer's size, `window` the canvas's CSS size.
    void Feed(const SDL_Event& event, glm::ivec2 drawable, glm::ivec2 window);
    // The debug panel took this event: when it is a finger's press, that finger's moves and
    // release are the panel's too and the game never sees them.
    void TakenByPanel(const SDL_Event& event);

private:
    bool _touchOnPanel = false;
};

}  // namespace platform
