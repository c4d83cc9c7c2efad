#pragma once
// One vertex of UI geometry. A graphic builds its vertices in its own local space; the draw
// list turns positions into screen pixels.

#include "engine/core/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct UiVertex {
    glm::vec2 position{0, 0};
    glm::vec2 uv{0, 0};      // atlas coordinates, v down
    Color color;
    glm::vec2 rectUv{0, 0};  // where the vertex lies in its graphic's rectangle, 0..1 from lower-left
    glm::vec4 uv3{0, 0, 0, 0};  // free channel for effects (two-colour images put their second colour here)
};

}  // namespace engine
