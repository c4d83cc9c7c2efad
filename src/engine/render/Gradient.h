#pragma once
// A colour that changes over a 0..1 span (a particle's life): colour keys and alpha keys, each
// blended linearly between neighbours and held flat before the first and after the last.
// Without keys it is opaque white.

#include "engine/core/Color.h"

#include <vector>

namespace engine {

class Gradient {
public:
    struct ColorKey {
        Color color;  // its alpha is ignored; alpha comes from the alpha keys
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    // One colour (with its alpha) all the way.
    static Gradient Constant(const Color& color);
    // From one colour (and alpha) to another over the span.
    static Gradient Between(const Color& from, const Color& to);

    const std::vector<ColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<AlphaKey>& alphaKeys() const { return _alphaKeys; }
    // Keys are sorted by time and their times clamped to [0, 1].
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    Color Evaluate(float time) const;

private:
    std::vector<ColorKey> _colorKeys;
    std::vector<AlphaKey> _alphaKeys;
};

}  // namespace engine
