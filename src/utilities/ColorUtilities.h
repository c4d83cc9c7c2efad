#pragma once
// RGB/HSV conversions (all components in [0, 1], hue in [0, 1)) and random colours; the
// upgrades panel derives the shades of an item's colour with them.

#include "engine/core/Color.h"

#include <glm/glm.hpp>

class ColorUtilities {
public:
    static engine::Color RandomColor();
    // (hue, saturation, value, opacity).
    static glm::vec4 RGBToHSV(const engine::Color& color);
    static engine::Color HSVToRGB(const glm::vec4& hsva);
    static engine::Color HSVToRGB(const glm::vec3& hsv, float alpha);
    static engine::Color HSVToRGB(const glm::vec3& hsv) { return HSVToRGB(hsv, 1.0f); }
};
