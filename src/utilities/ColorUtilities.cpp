/*
 * Converts colours between RGB and HSV by splitting the hue circle into six sectors, and draws
 * random colours. Opacity passes through both conversions unchanged.
 */
#include "utilities/ColorUtilities.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

engine::Color ColorUtilities::RandomColor() {
    const float r = engine::Random::Value();
    const float g = engine::Random::Value();
    const float b = engine::Random::Value();
    // Opacity is drawn too, so the colour may be partly transparent.
    const float a = engine::Random::Value();
    return {r, g, b, a};
}

glm::vec4 ColorUtilities::RGBToHSV(const engine::Color& c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    float h = 0.0f;
    // A grey has no hue; it keeps 0, and the division by delta is avoided.
    if (delta > 0.0f) {
        if (maxC == c.r) h = std::fmod((c.g - c.b) / delta, 6.0f);
        else if (maxC == c.g) h = (c.b - c.r) / delta + 2.0f;
        else h = (c.r - c.g) / delta + 4.0f;
        h /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps
        // to 0.917.
        if (h < 0.0f) h += 1.0f;
        if (h >= 1.0f) h -= 1.0f;
    }
    const float s = maxC > 0.0f ? delta / maxC : 0.0f;
    return {h, s, maxC, c.a};
}

engine::Color ColorUtilities::HSVToRGB(const glm::vec4& hsva) { return HSVToRGB(glm::vec3(hsva), hsva.w); }

engine::Color ColorUtilities::HSVToRGB(const glm::vec3& hsv, float alpha) {
    // Wraps the hue into one turn, so 1.25 acts as 0.25 and -0.25 as 0.75.
    const float h = (hsv.x - std::floor(hsv.x)) * 6.0f;
    const float s = std::clamp(hsv.y, 0.0f, 1.0f);
    const float v = std::clamp(hsv.z, 0.0f, 1.0f);
    const float chroma = v * s;
    const float x = chroma * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = v - chroma;
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round up to exactly 6 above; the modulo takes it back to sector 0.
    switch (static_cast<int>(h) % 6) {
        case 0: r = chroma; g = x; break;
        case 1: r = x; g = chroma; break;
        case 2: g = chroma; b = x; break;
        case 3: g = x; b = chroma; break;
        case 4: r = x; b = chroma; break;
        default: r = chroma; b = x; break;
    }
    return {r + m, g + m, b + m, alpha};
}
