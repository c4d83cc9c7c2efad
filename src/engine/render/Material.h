#pragma once
// How a surface looks: a colour, an optional procedural pattern in a second colour, and a few
// switches. Materials are shared: every renderer that points at one changes with it, which is
// how a scrolling stripe or a tinted body shared by many objects is one edit. Code that wants its own look
// takes a Clone(); a renderer's colour override (hit flashes) changes one renderer only.
//
// Patterns are drawn from the mesh's uv0, scaled by textureScale and then moved by
// textureOffset: p = uv0 * textureScale + textureOffset. The pattern is a function of
// s = p.x + p.y, so a scale of (n, 0) lays n stripes across a road strip (lane lines) and
// (0, n) lays bands along it; scrolling the offset moves them (conveyor belts, speed bands).

#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    enum class Pattern {
        None,      // plain `color`
        Stripes,   // `secondaryColor` within patternWidth / 2 of every whole s, `color` between
        Gradient,  // `color` at s = 0 blending to `secondaryColor` at s = 1 (clamped)
        Checker,   // alternating squares of both colours on the integer grid of p
    };

    // Named values the renderer reads from a material's floats.
    static constexpr std::string_view DissolveValue = "_DissolveValue";  // 1 solid, 0 gone

    std::string name;
    Color color = Color::White();
    Color secondaryColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    Pattern pattern = Pattern::None;
    glm::vec2 textureScale{1.0f, 1.0f};
    glm::vec2 textureOffset{0.0f, 0.0f};
    float patternWidth = 0.5f;
    // Blended over what is behind, using the colours' alpha; drawn after everything opaque.
    bool transparent = false;
    // Ignores the light: the colour shows as it is (panels, glowing bits). Fog still applies.
    bool unlit = false;
    // Part of the scenery behind the play area (decoration beside the road): such surfaces,
    // like the sky, are greyed by the global "_BackgroundDesaturation".
    bool background = false;

    static std::shared_ptr<Material> Create(Color color, std::string name = {});
    std::shared_ptr<Material> Clone() const;

    // Free-form numbers a game or a renderer attaches by name (see the names above).
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool HasFloat(std::string_view key) const;

private:
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
