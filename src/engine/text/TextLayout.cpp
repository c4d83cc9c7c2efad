/*
 * Lays out a label in stages: MakeItems resolves the markup into characters and sprites with face,
 * size, colour and advance, BreakLines groups them into measured lines, and Place sets baselines,
 * drops lines and aligns the block, calling EmitLine to produce the quads. Build runs these stages
 * once, or repeatedly at different scales when the text must shrink to its box. Vertical positions
 * are first measured down from the top of the block and moved into the box's frame just before the
 * quads are emitted.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// An inline sprite is a square of one em, sitting a little below the baseline like a digit
// with a descender would, with a small gap on both sides.
constexpr float SpriteAdvance = 1.1f;
constexpr float SpriteDrop = 0.5f;  // fraction of the descent the sprite reaches below the baseline
// Both underline values are fractions of the text size: at size 50 the bar's top lies 6 below the
// baseline and the bar is 3 thick.
constexpr float UnderlineOffset = 0.12f;
constexpr float UnderlineThickness = 0.06f;
// Slack in pixels, so that rounding in summed advances does not wrap or drop text that fits its
// box exactly.
constexpr float FitTolerance = 0.01f;
// Each step halves the search interval, so ten leave 1/1024 of it.
constexpr int ShrinkSteps = 10;

// One character or sprite with its style resolved, so later stages never return to the markup. The
// glyph pointer refers to what GetGlyph returned and is read again in EmitLine, so that reference
// has to stay valid while further glyphs are requested.
struct Item {
    char32_t codepoint = 0;  // 0 for a sprite
    int spriteIndex = -1;
    Font* font = nullptr;    // the run's face; a sprite takes its metrics from it
    const Glyph* glyph = nullptr;
    float size = 0;
    Color color;
    bool underline = false;
    float advance = 0;       // including the kerning towards the previous item
};

// A half-open range of items. The newline or space at which a line was broken belongs to neither
// neighbour.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last item, trailing blanks excluded from width
    TextLine metrics;
    float height = 0;     // baseline-to-baseline distance this line asks for
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

Font& RegularFont(const TextLayoutSettings& settings) {
    return settings.regularFont ? *settings.regularFont : Font::Default(FontWeight::Regular);
}

Font& BoldFont(const TextLayoutSettings& settings) {
    return settings.boldFont ? *settings.boldFont : Font::Default(FontWeight::Bold);
}

Font& LabelFont(const TextLayoutSettings& settings) { return settings.bold ? BoldFont(settings) : RegularFont(settings); }

std::vector<Item> MakeItems(std::string_view text, const TextLayoutSettings& settings, float scale) {
    Font& regular = RegularFont(settings);
    Font& bold = BoldFont(settings);
    std::vector<Item> items;
    for (const TextRun& run : RichText::Parse(text, settings.richText)) {
        // Bold applies if either the run or the label asks for it, so a closing tag cannot make a
        // bold label regular.
        Font* font = run.bold || settings.bold ? &bold : &regular;
        // An absolute size replaces the label's size and a factor multiplies it; the shrink scale
        // applies to both. With fontSize 40, a 150% tag and scale 0.5, the result is 30.
        const float size = (run.size ? *run.size : settings.fontSize * run.sizeFactor) * scale;
        Color color = settings.color;
        // A tag's colour keeps its own RGB but is multiplied by the label's alpha, so fading the
        // label fades tagged text too.
        if (run.color) color = run.color->WithAlpha(run.color->a * settings.color.a);
        if (run.spriteIndex >= 0) {
            items.push_back({0, run.spriteIndex, font, nullptr, size, color, run.underline, size * SpriteAdvance});
            continue;
        }
        for (char32_t c : run.text) {
            // Dropping the carriage return makes "\r\n" count as one line break.
            if (c == U'\r') continue;
            const Glyph& glyph = font->GetGlyph(c);
            float advance = glyph.advance * size / Font::BakeSize;
            if (!items.empty() && items.back().font == font && items.back().size == size && items.back().codepoint) {
                advance += font->Kerning(items.back().codepoint, c) * size / Font::BakeSize;
            }
            items.push_back({c, -1, font, &glyph, size, color, run.underline, advance});
        }
    }
    return items;
}

// Takes the line's height from its tallest item and its width up to the last non-blank, so "ab  "
// is as wide as "ab". Descents are negative, hence the min. The fallback face and size are used
// only when no item gave the line a height.
void MeasureLine(Line& line, const std::vector<Item>& items, Font& fallbackFont, float fallbackSize, float lineSpacing) {
    float width = 0;
    float trimmed = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') continue;
        width += item.advance;
        if (!IsSpace(item.codepoint)) trimmed = width;
        line.metrics.ascent = std::max(line.metrics.ascent, item.font->Ascent(item.size));
        line.metrics.descent = std::min(line.metrics.descent, item.font->Descent(item.size));
        line.height = std::max(line.height, item.font->LineHeight(item.size) * lineSpacing);
    }
    if (line.height == 0) {  // an empty line still takes the label's own line height
        line.metrics.ascent = fallbackFont.Ascent(fallbackSize);
        line.metrics.descent = fallbackFont.Descent(fallbackSize);
        line.height = fallbackFont.LineHeight(fallbackSize) * lineSpacing;
    }
    line.metrics.width = trimmed;
}

// Fills each line greedily and breaks at the last blank seen. At least one line always comes back,
// even for empty text, and Place relies on that when it reads the first line.
std::vector<Line> BreakLines(const std::vector<Item>& items, const TextLayoutSettings& settings, float scale) {
    const bool wrap = settings.wrap && settings.boxSize.x > 0;
    std::vector<Line> lines;
    Line line;
    float penX = 0;
    std::size_t lastSpace = SIZE_MAX;
    // Ends the current line at `end`; the next starts at `nextBegin`, carrying the items
    // between it and `current` that were already passed.
    auto breakLine = [&](std::size_t end, std::size_t nextBegin, std::size_t current) {
        line.end = end;
        lines.push_back(line);
        line = Line{};
        line.begin = nextBegin;
        penX = 0;
        // The start of the moved word has already been passed, so its width is added up again.
        // With advances of 10 and a box of 50, "aa bbb" overflows at the last b; the new line
        // starts at 20 and reaches 30.
        for (std::size_t k = nextBegin; k < current; ++k) penX += items[k].advance;
        lastSpace = SIZE_MAX;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') {
            breakLine(i, i + 1, i + 1);
            continue;
        }
        if (IsSpace(item.codepoint)) {
            // Blanks never cause a break themselves. They may hang past the box edge, which is
            // harmless because the measured width leaves them out.
            lastSpace = i;
        } else if (wrap && i > line.begin && penX + item.advance > settings.boxSize.x + FitTolerance) {
            if (lastSpace != SIZE_MAX) {
                breakLine(lastSpace, lastSpace + 1, i);  // the word after the space moves down
            } else {
                breakLine(i, i, i);  // a word wider than the box breaks between characters
            }
        }
        penX += item.advance;
    }
    // Closes the last line; after a final newline it is empty but still takes up height.
    line.end = items.size();
    lines.push_back(line);

    for (Line& l : lines) MeasureLine(l, items, LabelFont(settings), settings.fontSize * scale, settings.lineSpacing);
    return lines;
}

// Walks the pen along one line, whose baseline must already be in the box's frame. An underline
// bar opens at the first underlined item, spans blanks and sprites, and takes its face, size and
// colour from that first item.
void EmitLine(const Line& line, const std::vector<Item>& items, float originX, TextLayoutResult& result) {
    const float baseline = line.metrics.baseline;
    float penX = originX;
    float underlineStart = 0;
    const Item* underlined = nullptr;
    auto closeUnderline = [&](float endX) {
        if (!underlined) return;
        const float thickness = std::max(1.0f, underlined->size * UnderlineThickness);
        const float top = baseline - underlined->size * UnderlineOffset;
        PlacedGlyph bar;
        bar.min = {underlineStart, top - thickness};
        bar.max = {endX, top};
        bar.font = underlined->font;
        bar.region = underlined->font->SolidRegion();
        bar.color = underlined->color;
        result.glyphs.push_back(bar);
        underlined = nullptr;
    };
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') continue;
        if (item.underline && !underlined) {
            underlined = &item;
            underlineStart = penX;
        } else if (!item.underline) {
            closeUnderline(penX);
        }
        const float k = item.size / Font::BakeSize;
        PlacedGlyph placed;
        placed.color = item.color;
        if (item.spriteIndex >= 0) {
            const float side = item.size;
            const float bottom = baseline + item.font->Descent(item.size) * SpriteDrop;
            // Splits the extra advance evenly: at size 40 the advance is 44, leaving a gap of 2 on
            // each side.
            const float left = penX + (item.advance - side) * 0.5f;
            placed.min = {left, bottom};
            placed.max = {left + side, bottom + side};
            placed.spriteIndex = item.spriteIndex;
            result.glyphs.push_back(placed);
        } else if (item.glyph && item.glyph->size.x > 0) {
            const float left = penX + item.glyph->offset.x * k;
            // Glyph offsets point down while the box's y points up, hence the subtraction. With
            // baseline 100, offset -30 and k 0.5, the top is at 115.
            const float top = baseline - item.glyph->offset.y * k;
            placed.min = {left, top - item.glyph->size.y * k};
            placed.max = {left + item.glyph->size.x * k, top};
            placed.font = item.font;
            placed.region = item.glyph->region;
            placed.codepoint = item.codepoint;
            result.glyphs.push_back(placed);
        }
        // Blanks emit no quad but still move the pen.
        penX += item.advance;
    }
    // An underline still open here ends at the trimmed width, not under trailing blanks.
    closeUnderline(std::min(penX, originX + line.metrics.width));
}

TextLayoutResult Place(const std::vector<Item>& items, const TextLayoutSettings& settings, float scale) {
    TextLayoutResult result;
    result.fontSize = settings.fontSize * scale;
    std::vector<Line> lines = BreakLines(items, settings, scale);

    // Baselines measured down from the top of the block (y = 0).
    float baseline = -lines.front().metrics.ascent;
    // A line's height is its distance from the baseline above, so the first line uses only its
    // ascent. With ascent 30, descent -10 and height 40, two lines get baselines -30 and -70 and a
    // block 80 high.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) baseline -= lines[i].height;
        lines[i].metrics.baseline = baseline;
    }
    if (settings.overflow == TextOverflow::Truncate && settings.boxSize.y > 0) {
        const auto fits = [&](const Line& l) { return -(l.metrics.baseline + l.metrics.descent) <= settings.boxSize.y + FitTolerance; };
        // Everything from the first line that does not fit is dropped. For the two lines above,
        // whose bottoms are 40 and 80 down, a box of height 60 keeps one.
        const auto firstOut = std::find_if_not(lines.begin(), lines.end(), fits);
        if (firstOut != lines.end()) {
            result.truncated = true;
            lines.erase(firstOut, lines.end());
        }
    }
    // Even the first line can be too tall, and the calls to back() below need at least one.
    if (lines.empty()) return result;

    const float blockHeight = -(lines.back().metrics.baseline + lines.back().metrics.descent);
    // The y of the block's top edge. For a box of 100 and a block of 80 it is 100 for Top, 90 for
    // Middle and 80 for Bottom, where the lowest descender rests on y = 0.
    float top = settings.boxSize.y;
    if (settings.vertical == VerticalAlignment::Middle) top = settings.boxSize.y * 0.5f + blockHeight * 0.5f;
    if (settings.vertical == VerticalAlignment::Bottom) top = blockHeight;

    float widest = 0;
    for (Line& line : lines) {
        line.metrics.baseline += top;
        const float width = line.metrics.width;
        widest = std::max(widest, width);
        // Each line is aligned by its own trimmed width. With an unbounded box, Center starts at
        // minus half the width.
        float originX = 0;
        if (settings.horizontal == HorizontalAlignment::Center) originX = (settings.boxSize.x - width) * 0.5f;
        if (settings.horizontal == HorizontalAlignment::Right) originX = settings.boxSize.x - width;
        EmitLine(line, items, originX, result);
        result.lines.push_back(line.metrics);
    }
    result.size = {widest, blockHeight};
    return result;
}

bool Fits(const TextLayoutResult& result, const TextLayoutSettings& settings) {
    if (settings.boxSize.y > 0 && result.size.y > settings.boxSize.y + FitTolerance) return false;
    return settings.boxSize.x <= 0 || result.size.x <= settings.boxSize.x + FitTolerance;
}

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextLayoutSettings& settings) {
    // Also rejects NaN, and protects the division by fontSize below.
    if (!(settings.fontSize > 0)) return {};
    if (settings.overflow != TextOverflow::ShrinkToFit) return Place(MakeItems(text, settings, 1), settings, 1);

    // Every scale needs a full new layout, because a different size can wrap the text differently.
    auto layoutAt = [&](float scale) { return Place(MakeItems(text, settings, scale), settings, scale); };
    TextLayoutResult full = layoutAt(1);
    if (Fits(full, settings)) return full;
    // The clamp keeps a minFontSize above fontSize from enlarging the text. It limits the label's
    // own size; text with a smaller size tag is scaled by the same factor and can end up below it.
    const float lowest = std::clamp(settings.minFontSize / settings.fontSize, 0.01f, 1.0f);
    TextLayoutResult best = layoutAt(lowest);
    if (!Fits(best, settings)) {
        best.truncated = true;
        return best;
    }
    // Bisection in which lo is a scale that fits, with its layout held in best, and hi is one that
    // did not. Starting from 0.25 and 1, the first try is 0.625.
    float lo = lowest;
    float hi = 1;
    for (int step = 0; step < ShrinkSteps; ++step) {
        const float mid = (lo + hi) * 0.5f;
        TextLayoutResult attempt = layoutAt(mid);
        if (Fits(attempt, settings)) {
            lo = mid;
            best = std::move(attempt);
        } else {
            hi = mid;
        }
    }
    return best;
}

glm::vec2 TextLayout::Measure(std::string_view text, const TextLayoutSettings& settings) {
    TextLayoutSettings measuring = settings;
    // Clearing the height and the overflow mode prevents shrinking and dropped lines, while the
    // kept width still wraps.
    measuring.boxSize.y = 0;
    measuring.overflow = TextOverflow::Overflow;
    return Build(text, measuring).size;
}

}  // namespace engine
