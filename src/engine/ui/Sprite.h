#pragma once
// A picture in the sprite atlas. `border` marks the edges (in pixels) that stay unscaled when
// the sprite is drawn sliced, so a rounded panel keeps its corners at any size.

#include "engine/text/AtlasBitmap.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

struct Sprite {
    std::string name;
    const AtlasBitmap* atlas = nullptr;
    AtlasRegion region;
    glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top

    glm::vec2 size() const { return {static_cast<float>(region.width), static_cast<float>(region.height)}; }
    glm::vec2 uvMin() const { return atlas->UvMin(region); }
    glm::vec2 uvMax() const { return atlas->UvMax(region); }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
