/*
 * Turns a label's settings into placed glyphs and then into textured quads. Settings gathers the
 * fields for both Layout, which keeps its result for the current rectangle, and PreferredSize,
 * which measures without touching that cache. PopulateMesh walks the cached glyphs and sends
 * letters to their font's distance-field batch and inline sprites to the atlas's colour batch. The
 * Describe functions register the fields and enum names for reflection.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeDescriptor.h"
#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>

namespace engine {

// Assigns directly instead of through SetSetting, because the outline is applied when drawing and
// is not part of the layout settings.
void Text::SetOutlineWidth(float width) { _outlineWidth = std::clamp(width, 0.0f, 1.0f); }

TextLayoutSettings Text::Settings(glm::vec2 boxSize) const {
    TextLayoutSettings settings;
    settings.fontSize = _fontSize;
    settings.boxSize = boxSize;
    settings.horizontal = HorizontalOf(_alignment);
    settings.vertical = VerticalOf(_alignment);
    settings.wrap = _wrap;
    settings.lineSpacing = _lineSpacing;
    settings.overflow = _overflow;
    settings.minFontSize = _minFontSize;
    settings.richText = _richText;
    settings.bold = _bold;
    settings.color = VertexColor();
    return settings;
}

const TextLayoutResult& Text::Layout() const {
    const TextLayoutSettings settings = Settings(rectTransform().rect().size);
    // Values are compared instead of trusting the setters, so a change is noticed however it
    // reached a field. The flag forces the first build, when an empty text and default settings
    // could already match. The returned reference shows new content after a rebuild.
    if (!_cacheValid || settings != _cachedSettings || _text != _cachedText) {
        _cachedLayout = TextLayout::Build(_text, settings);
        _cachedSettings = settings;
        _cachedText = _text;
        _cacheValid = true;
    }
    return _cachedLayout;
}

float Text::PreferredSize(int axis) const {
    glm::vec2 box{0, 0};
    // A wrapped label's height depends on its width, so the width must be settled before axis 1 is
    // asked for. Otherwise the box stays zero.
    if (axis == 1 && _wrap) box.x = rectTransform().rect().size.x;
    return TextLayout::Measure(_text, Settings(box))[axis];
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) {
    const SpriteAtlas& sprites = SpriteAtlas::Instance();
    // White leaves the sprite's own colours unchanged; only the label's alpha carries over.
    const Color spriteColor = Color::White().WithAlpha(VertexColor().a);
    for (const PlacedGlyph& glyph : Layout().glyphs) {
        // Glyph positions count from the box's lower-left corner, so the rectangle's minimum moves
        // them into place.
        const glm::vec2 min = rect.min + glyph.min;
        const glm::vec2 max = rect.min + glyph.max;
        if (glyph.spriteIndex >= 0) {
            const Sprite* sprite = sprites.TextSprite(glyph.spriteIndex);
            if (!sprite) continue;  // an unknown sprite index shows nothing rather than a wrong icon
            UiMesh::AddQuad(mesh.Batch(&sprites.bitmap(), UiTextureKind::Rgba), min, max, sprite->uvMin(), sprite->uvMax(),
                            spriteColor);
            continue;
        }
        const AtlasBitmap& atlas = glyph.font->atlas();
        // Glyphs may come from fonts with different atlases, so the batch is looked up for each
        // one. Repeating the outline values is harmless, since they are the same for the whole
        // label.
        UiMeshBatch& batch = mesh.Batch(&atlas, UiTextureKind::Sdf);
        batch.outlineColor = _outlineColor;
        batch.outlineWidth = _outlineWidth;
        UiMesh::AddQuad(batch, min, max, atlas.UvMin(glyph.region), atlas.UvMax(glyph.region), glyph.color);
    }
}

void DescribeEnum(EnumDescriptor<TextAnchor>& d) {
    d.Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

void DescribeEnum(EnumDescriptor<TextOverflow>& d) {
    d.Value("Overflow", TextOverflow::Overflow)
        .Value("Truncate", TextOverflow::Truncate)
        .Value("ShrinkToFit", TextOverflow::ShrinkToFit);
}

void Text::Describe(TypeDescriptor<Text>& d) {
    d.Base<Graphic>();
    d.Field("text", &Text::_text);
    d.Field("fontSize", &Text::_fontSize).Range(1, 1000);
    d.Field("alignment", &Text::_alignment);
    d.Field("bold", &Text::_bold);
    d.Field("wrap", &Text::_wrap);
    d.Field("overflow", &Text::_overflow);
    d.Field("minFontSize", &Text::_minFontSize).Range(1, 1000);
    d.Field("lineSpacing", &Text::_lineSpacing).Range(0, 10);
    d.Field("richText", &Text::_richText);
    d.Field("outlineColor", &Text::_outlineColor);
    // The same 0 to 1 span that SetOutlineWidth clamps to.
    d.Field("outlineWidth", &Text::_outlineWidth).Range(0, 1);
}

}  // namespace engine
