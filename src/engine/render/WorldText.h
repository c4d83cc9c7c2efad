#pragma once
// A label standing in the world: numbers on obstacles, health numbers, floating "+10" texts.
// Drawn from the font's distance-field atlas, so it stays crisp at any size and takes an
// outline; by default it faces the camera and is centred on its object's position.
//
// Without `billboard` it lies in its object's x-y plane, read from the object's −z side (by a
// camera looking along the object's forward), and follows the object's rotation and scale.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace engine {

class WorldText : public Component {
public:
    std::string text;
    float fontSize = 1.0f;  // world units per em
    Color color = Color::White();
    Color outlineColor{0.08f, 0.08f, 0.1f, 1.0f};
    // Fraction of an em around every stroke; the font's distance field limits it to about
    // `MaxOutlineWidth`.
    float outlineWidth = 0.0f;
    bool bold = true;
    bool richText = false;
    bool billboard = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    // Bounds on how tall an em looks, as a fraction of the screen's height: a label that comes
    // close to the camera stops growing at the cap instead of covering the screen, a distant
    // one stops shrinking at the floor while it can still be read. 0: no bound.
    float minScreenSize = 0.0f;
    float maxScreenSize = 0.0f;
    // Fades out near the camera with the shapes it is written on (MeshRenderer::fadeNearCamera).
    bool fadeNearCamera = false;

    static constexpr float MaxOutlineWidth = static_cast<float>(Font::SdfPadding) / Font::BakeSize;

    // The glyph quads in the text's plane around the object's position (x right, y up), in
    // units of LayoutScale() world units. Laid out again only when the text or its style
    // changed since the last call; the colour's alpha is not part of the layout, so a label
    // that fades is laid out once: its glyphs are opaque and DrawColor() fades them.
    const TextLayoutResult& Layout();
    float LayoutScale() const { return fontSize / Font::BakeSize; }
    Color DrawColor(const PlacedGlyph& glyph) const { return glyph.color.WithAlpha(glyph.color.a * color.a); }

    // What the label's size is multiplied by on screen, where an em of it would look
    // `screenSize` of the screen's height tall: brings it within the bounds above (the cap
    // wins when they cross); 1 inside them or for a size that is not a positive number.
    float ScreenSizeScale(float screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    TextLayoutResult _layout;
    std::string _laidOutText;
    bool _laidOutBold = false;
    bool _laidOutRich = false;
    Color _laidOutColor;  // opaque
    HorizontalAlignment _laidOutHorizontal = HorizontalAlignment::Center;
    VerticalAlignment _laidOutVertical = VerticalAlignment::Middle;
    bool _hasLayout = false;
};

}  // namespace engine
