/*
 * A plain value type whose operations return new colours and can run at compile time; a default
 * one is opaque white.
 */
#pragma once
// The engine's colour type: linear 0..1 floats with alpha, shared by materials, UI and particles.

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends alpha like the other channels and does not clamp t: from Clear to White, 0.5 gives
    // 0.5 in all four, while 1.5 gives 1.5.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // Compares the floats exactly, with no tolerance.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
