#pragma once
// Places the characters of a label: rich-text runs, fonts, alignment inside a box, word
// wrapping, line spacing and overflow. The result is a list of quads in the box's frame —
// origin at the box's bottom-left corner, x right, y up, one unit per pixel of fontSize — that
// the UI and the world-text renderer turn into vertices. Headless code uses it to measure.
//
// A box side of 0 means "unbounded": no wrapping for width 0, and alignment then refers to the
// origin itself (Center centres the text on x = 0, Middle on y = 0), which is what world text
// anchored at a point wants.

#include "engine/core/Color.h"
#include "engine/text/AtlasBitmap.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

enum class TextOverflow {
    Overflow,     // lines past the box's bottom are still placed
    Truncate,     // lines that do not fit entirely are dropped
    ShrinkToFit,  // the size is lowered (down to minFontSize) until the text fits the box
};

struct TextLayoutSettings {
    float fontSize = 36.0f;
    glm::vec2 boxSize{0, 0};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;   // multiple of the font's line height
    TextOverflow overflow = TextOverflow::Overflow;
    float minFontSize = 10.0f;  // for ShrinkToFit
    bool richText = true;
    bool bold = false;          // the label's own weight; <b> switches to bold inside it
    Color color = Color::White();
    Font* regularFont = nullptr;  // null: Font::Default(Regular)
    Font* boldFont = nullptr;     // null: Font::Default(Bold)

    bool operator==(const TextLayoutSettings&) const = default;
};

struct PlacedGlyph {
    glm::vec2 min{0, 0};  // quad corners in the box frame
    glm::vec2 max{0, 0};
    Font* font = nullptr;  // whose atlas `region` refers to; null for sprites
    AtlasRegion region;
    int spriteIndex = -1;  // >= 0: an inline sprite, drawn from the caller's sprite set
    Color color;
    char32_t codepoint = 0;  // 0 for sprites and underline bars
};

struct TextLine {
    float width = 0;
    float baseline = 0;  // y of the baseline in the box frame
    float ascent = 0;
    float descent = 0;   // negative
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // in reading order; an underline bar follows the glyphs it underlines
    std::vector<TextLine> lines;
    glm::vec2 size{0, 0};        // the widest line and the height of all placed lines
    float fontSize = 0;          // the size used (smaller than asked after ShrinkToFit)
    bool truncated = false;      // lines were dropped, or the text did not fit at minFontSize
};

class TextLayout {
public:
    static TextLayoutResult Build(std::string_view text, const TextLayoutSettings& settings);
    // The size the text wants: unbounded width when the box width is 0, else wrapped to it.
    static glm::vec2 Measure(std::string_view text, const TextLayoutSettings& settings);
};

}  // namespace engine
