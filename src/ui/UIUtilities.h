#pragma once
// Screen points to the local plane of a UI rectangle. Our canvases are screen overlays, so the
// conversion needs no camera.

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

class UIUtilities {
public:
    // The screen point in `parent`'s local plane (relative to its pivot); `defaultPosition`,
    // with a logged error, when the plane is edge-on to the screen.
    static glm::vec2 CalculateAnchoredPosition(const engine::RectTransform& parent, glm::vec2 screenPosition,
                                               glm::vec2 defaultPosition);
};
