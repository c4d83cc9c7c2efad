#pragma once
// A text label on a canvas: rich text (see RichText) laid out in the rectangle with the
// label's size, alignment, wrapping and overflow, drawn from the fonts' distance-field atlases.
// `bold` picks DejaVu Sans Bold for the whole label; an outline is drawn around every glyph
// when `outlineWidth` (a fraction 0..1 of the widest outline the glyphs allow) is above 0.
// Inline <sprite=N> tags draw the sprite atlas's text sprites in their own colours, faded with
// the label. The layout is cached until the text, a setting or the rectangle changes.

#include "engine/core/Color.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiLayout.h"

#include <string>
#include <utility>

namespace engine {

template <typename T>
class TypeDescriptor;

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { SetSetting(_text, std::move(text)); }

    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { SetSetting(_fontSize, size); }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { SetSetting(_alignment, alignment); }
    bool bold() const { return _bold; }
    void SetBold(bool bold) { SetSetting(_bold, bold); }
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap) { SetSetting(_wrap, wrap); }
    TextOverflow overflow() const { return _overflow; }
    void SetOverflow(TextOverflow overflow) { SetSetting(_overflow, overflow); }
    float minFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size) { SetSetting(_minFontSize, size); }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { SetSetting(_lineSpacing, spacing); }
    bool richText() const { return _richText; }
    void SetRichText(bool value) { SetSetting(_richText, value); }

    const Color& outlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& color) { _outlineColor = color; }
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);

    // The layout of the current text in the current rectangle (box frame: lower-left origin).
    const TextLayoutResult& Layout() const;

    float PreferredSize(int axis) const override;

    static void Describe(TypeDescriptor<Text>& d);

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

private:
    TextLayoutSettings Settings(glm::vec2 boxSize) const;
    // Every setting shapes the size the label asks a layout group for.
    template <typename T, typename V>
    void SetSetting(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        UiLayout::MarkSizeChanged(*this);
    }

    std::string _text;
    float _fontSize = 48;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _bold = false;
    bool _wrap = true;
    TextOverflow _overflow = TextOverflow::Overflow;
    float _minFontSize = 10;
    float _lineSpacing = 1;
    bool _richText = true;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0;

    mutable std::string _cachedText;
    mutable TextLayoutSettings _cachedSettings;
    mutable TextLayoutResult _cachedLayout;
    mutable bool _cacheValid = false;
};

}  // namespace engine
