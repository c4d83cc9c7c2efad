#pragma once
// Draws the built-in sprites into RGBA pixels. Each picture is a few signed-distance shapes
// (discs, rounded boxes, strokes, polygons) combined and filled with anti-aliased edges, so the
// icons stay smooth when scaled.

#include "engine/ui/BuiltinSprite.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class SpritePainter {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // top row first, straight alpha
        glm::vec4 border{0, 0, 0, 0};    // left, bottom, right, top, in pixels
    };

    // A picture's size and sliced border, known without painting it.
    struct Frame {
        int width = 0;
        int height = 0;
        glm::vec4 border{0, 0, 0, 0};
    };

    static Picture Paint(BuiltinSprite sprite);
    static Frame FrameOf(BuiltinSprite sprite);
    static const char* Name(BuiltinSprite sprite);
};

}  // namespace engine
