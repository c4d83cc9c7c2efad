/*
 * Offsets and recolours each shadow vertex, rounding the colour to 8-bit steps first.
 */
#include "ui/ShadowDoubleColor.h"

#include "engine/ui/UiVertex.h"

#include <algorithm>
#include <cmath>

namespace {

float To8Bit(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f); }

}  // namespace

void ShadowDoubleColor::ShadeVertex(engine::UiVertex& vertex) const {
    const engine::Color& effect = effectColor();
    const glm::vec4 bytes(To8Bit(effect.r), To8Bit(effect.g), To8Bit(effect.b), To8Bit(effect.a));
    // Reads the vertex's own alpha before it is overwritten below: 0.5 becomes 128, and a
    // half-transparent vertex makes it 64.
    const float alpha = useGraphicAlpha() ? bytes.a * vertex.color.a : bytes.a;
    vertex.position += effectDistance();
    vertex.color = engine::Color{bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, alpha / 255.0f};
    vertex.uv3 = bytes;
}
