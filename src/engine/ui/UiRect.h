#pragma once
// An axis-aligned rectangle of the UI: its lower-left corner and its size, y up.

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UiRect Intersect(const UiRect& other) const;
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
