/*
 * Lays out short labels and checks lines, extents, alignment, placed glyphs and overflow, then
 * tests markup, colour parsing and UTF-8 conversion on their own. Many expectations come from
 * measuring the same text another way, which keeps them independent of the exact widths of the
 * system font. In the results y grows upward: a later line has a lower baseline, and descent is
 * negative.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// A zero in the box means no limit on that axis: the default box leaves text unbounded, while
// {width, 0} wraps but lets the height grow.
TextLayoutSettings Settings(float size = 40, glm::vec2 box = {0, 0}) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.boxSize = box;
    return s;
}

// Finds the leftmost edge of a glyph box. That edge need not lie at the pen's starting position,
// so alignment is judged by comparing two layouts. A result without glyphs gives 1e9.
float MinX(const TextLayoutResult& r) {
    float x = 1e9f;
    for (const auto& g : r.glyphs) x = std::min(x, g.min.x);
    return x;
}

// Counterpart of MinX for the right edge; a result without glyphs gives -1e9.
float MaxX(const TextLayoutResult& r) {
    float x = -1e9f;
    for (const auto& g : r.glyphs) x = std::max(x, g.max.x);
    return x;
}

TEST(TextLayoutTest, WidthScalesWithTheFontSize) {
    const float small = TextLayout::Measure("1.5k coins", Settings(20)).x;
    const float large = TextLayout::Measure("1.5k coins", Settings(80)).x;
    // Rules out a measurement of zero, which would also pass the proportional check below.
    EXPECT_GT(small, 50);
    // Going from size 20 to 80 is a factor of 4; one percent is allowed for rounding.
    EXPECT_NEAR(large, small * 4, small * 0.01f);
    EXPECT_GT(TextLayout::Measure("WWW", Settings()).x, TextLayout::Measure("iii", Settings()).x);
}

TEST(TextLayoutTest, BoldIsWiderThanRegular) {
    TextLayoutSettings bold = Settings();
    bold.bold = true;
    EXPECT_GT(TextLayout::Measure("Level 10", bold).x, TextLayout::Measure("Level 10", Settings()).x);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    const float word = TextLayout::Measure("Upgrade", Settings()).x;
    // A box 1.5 words wide has no room for a second word, so three words take three lines. Each
    // line measures as one bare word, which shows that the space at the break adds no width.
    const auto wrapped = TextLayout::Build("Upgrade Upgrade Upgrade", Settings(40, {word * 1.5f, 0}));
    ASSERT_EQ(wrapped.lines.size(), 3u);
    for (const auto& line : wrapped.lines) EXPECT_NEAR(line.width, word, 0.5f);

    // With half a word of room and no space to break at, the word itself is split. The number of
    // pieces depends on the letter widths, hence at least 2.
    const auto broken = TextLayout::Build("Upgrade", Settings(40, {word * 0.5f, 0}));
    EXPECT_GE(broken.lines.size(), 2u);
    for (const auto& line : broken.lines) EXPECT_LE(line.width, word * 0.5f + 0.01f);

    TextLayoutSettings noWrap = Settings(40, {word * 1.5f, 0});
    noWrap.wrap = false;
    EXPECT_EQ(TextLayout::Build("Upgrade Upgrade Upgrade", noWrap).lines.size(), 1u);
}

TEST(TextLayoutTest, LineBreaksAndLineSpacing) {
    TextLayoutSettings single = Settings();
    TextLayoutSettings doubled = Settings();
    doubled.lineSpacing = 2;
    for (const char* text : {"Ads Not\nReady", "Ads Not<br>Ready"}) {
        const auto a = TextLayout::Build(text, single);
        const auto b = TextLayout::Build(text, doubled);
        ASSERT_EQ(a.lines.size(), 2u) << text;
        ASSERT_EQ(b.lines.size(), 2u) << text;
        // The first baseline is the higher one, so this order gives a positive gap.
        const float gap = a.lines[0].baseline - a.lines[1].baseline;
        EXPECT_NEAR(gap, Font::Default().LineHeight(40), 0.01f);
        // Line spacing multiplies the distance between baselines: a value of 2 doubles the font's
        // own line height.
        EXPECT_NEAR(b.lines[0].baseline - b.lines[1].baseline, gap * 2, 0.01f);
    }
}

TEST(TextLayoutTest, AlignsInsideTheBox) {
    const glm::vec2 box{600, 300};
    const glm::vec2 size = TextLayout::Measure("x3", Settings());
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float shiftX;        // from the left-aligned placement
        float blockCentreY;  // expected middle of the text block
    };
    // The box's origin is its bottom left corner. For a block w wide and h high in the 600 x 300
    // box, centring shifts it by (600 - w) / 2 and right alignment by 600 - w; its middle lies at
    // 300 - h / 2 for top, 150 for middle and h / 2 for bottom.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, box.y - size.y / 2},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, (box.x - size.x) / 2, box.y / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, box.x - size.x, size.y / 2},
    };
    // Settings leaves the alignment at its default, which is left; the first case confirms that
    // with a shift of 0.
    const float leftEdge = MinX(TextLayout::Build("x3", Settings(40, box)));
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings(40, box);
        s.horizontal = c.horizontal;
        s.vertical = c.vertical;
        const auto r = TextLayout::Build("x3", s);
        ASSERT_EQ(r.lines.size(), 1u);
        // The block is taken from the line's metrics, not from the glyph boxes, because the ink of
        // "x3" does not fill the line evenly.
        const float top = r.lines[0].baseline + r.lines[0].ascent;
        const float bottom = r.lines[0].baseline + r.lines[0].descent;
        EXPECT_NEAR((top + bottom) / 2, c.blockCentreY, 0.01f);
        EXPECT_NEAR(MinX(r) - leftEdge, c.shiftX, 0.01f);
    }
}

TEST(TextLayoutTest, UnboundedCentredTextIsCentredOnTheOrigin) {
    TextLayoutSettings s = Settings();
    s.horizontal = HorizontalAlignment::Center;
    s.vertical = VerticalAlignment::Middle;
    const auto r = TextLayout::Build("250", s);
    // The edges add up to 0 when they are equally far from the origin. The first and last digits
    // have different side gaps, so ink gets a tolerance of 3, while the line metrics below have to
    // match closely.
    EXPECT_NEAR(MinX(r) + MaxX(r), 0, 3.0f);
    EXPECT_NEAR(r.lines[0].baseline * 2 + r.lines[0].ascent + r.lines[0].descent, 0, 0.01f);
}

TEST(TextLayoutTest, SpriteTagsPlaceAnInlineSprite) {
    const auto r = TextLayout::Build("1.5k <sprite=0>", Settings(40));
    const auto sprite = std::find_if(r.glyphs.begin(), r.glyphs.end(), [](const PlacedGlyph& g) { return g.spriteIndex >= 0; });
    ASSERT_NE(sprite, r.glyphs.end());
    EXPECT_EQ(sprite->spriteIndex, 0);
    EXPECT_NEAR(sprite->max.y - sprite->min.y, 40, 0.01f);
    EXPECT_GT(sprite->min.x, TextLayout::Measure("1.5k", Settings(40)).x);  // after the text
    // A sprite has codepoint 0 and the space places nothing, which leaves the four characters of
    // "1.5k".
    EXPECT_EQ(std::count_if(r.glyphs.begin(), r.glyphs.end(), [](const PlacedGlyph& g) { return g.codepoint != 0; }), 4);
    // Beyond the sprite's right edge the advance adds 5 % of the font size, 40 * 0.05 = 2.
    EXPECT_NEAR(r.size.x, sprite->max.x + 40 * 0.05f, 0.01f);  // the sprite's advance ends the line
}

TEST(TextLayoutTest, RichTextTagsChangeColourSizeAndFace) {
    TextLayoutSettings s = Settings(40);
    s.color = Color(1, 1, 1, 0.5f);
    const auto r = TextLayout::Build("a<color=#119900>b</color><size=80>c</size><b>d</b>", s);
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_EQ(r.glyphs[0].color, s.color);
    // 0x99 is 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(r.glyphs[1].color.g, 0x99 / 255.0f, 1e-4f);
    // The tag names no alpha, so it counts as opaque and is multiplied by the label's: 1 * 0.5 =
    // 0.5.
    EXPECT_NEAR(r.glyphs[1].color.a, 0.5f, 1e-4f);  // the label's fade still applies
    // Size 80 against 40 should about double the height; 1.5 leaves room for the different shapes
    // of "c" and "a".
    EXPECT_GT(r.glyphs[2].max.y - r.glyphs[2].min.y, (r.glyphs[0].max.y - r.glyphs[0].min.y) * 1.5f);
    EXPECT_EQ(r.glyphs[3].font, &Font::Default(FontWeight::Bold));
    EXPECT_EQ(r.glyphs[0].font, &Font::Default(FontWeight::Regular));
}

TEST(TextLayoutTest, UnderlineAddsABar) {
    const auto r = TextLayout::Build("<u>20</u>", Settings(40));
    // Two digits and then the bar, which is placed after the glyphs it underlines.
    ASSERT_EQ(r.glyphs.size(), 3u);
    const PlacedGlyph& bar = r.glyphs[2];
    // A bar is neither character nor sprite, and this pair of values is what tells it apart.
    EXPECT_EQ(bar.codepoint, 0u);
    EXPECT_EQ(bar.spriteIndex, -1);
    EXPECT_LT(bar.max.y, r.lines[0].baseline);
    EXPECT_NEAR(bar.max.x - bar.min.x, r.lines[0].width, 0.01f);
}

TEST(TextLayoutTest, OverflowModes) {
    const std::string text = "one two three four five six";
    const glm::vec2 box{200, 100};
    TextLayoutSettings overflow = Settings(40, box);
    const auto all = TextLayout::Build(text, overflow);
    // Makes sure the text really is too tall for the box; otherwise the other two modes would have
    // nothing to do.
    ASSERT_GT(all.size.y, box.y);

    TextLayoutSettings truncate = overflow;
    truncate.overflow = TextOverflow::Truncate;
    const auto cut = TextLayout::Build(text, truncate);
    EXPECT_TRUE(cut.truncated);
    EXPECT_LT(cut.lines.size(), all.lines.size());
    EXPECT_LE(cut.size.y, box.y);

    TextLayoutSettings shrink = overflow;
    shrink.overflow = TextOverflow::ShrinkToFit;
    const auto fitted = TextLayout::Build(text, shrink);
    EXPECT_FALSE(fitted.truncated);
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_GE(fitted.fontSize, shrink.minFontSize);
    EXPECT_LE(fitted.size.y, box.y + 0.01f);
    // The lower bound is 16. Smaller type also fits more words on a line, so the text needs less
    // shrinking than its height at size 40 suggests.
    EXPECT_GT(fitted.fontSize, 40 * 0.4f);  // not needlessly small

    // At the smallest allowed size of 30 the text still does not fit, so shrinking stops there and
    // the rest is cut.
    shrink.minFontSize = 30;
    EXPECT_TRUE(TextLayout::Build(text, shrink).truncated);
}

TEST(TextLayoutTest, EmptyAndDegenerateInput) {
    EXPECT_TRUE(TextLayout::Build("", Settings()).glyphs.empty());
    // A font size of zero or less gives no glyphs instead of an error.
    EXPECT_TRUE(TextLayout::Build("abc", Settings(0)).glyphs.empty());
    EXPECT_TRUE(TextLayout::Build("abc", Settings(-5)).glyphs.empty());
    // Two breaks separate three lines, and lines without glyphs still count.
    EXPECT_EQ(TextLayout::Build("\n\n", Settings()).lines.size(), 3u);
}

TEST(RichTextTest, MalformedOrUnknownTagsStayLiteral) {
    struct Case {
        const char* markup;
        const char32_t* text;
    };
    // A tag that cannot be read stays as text, but a known closing tag is removed even with
    // nothing open. That is why "<color=#12>x</color>" keeps its opening tag and loses its closing
    // one. Known tags such as <i> also vanish from the text.
    const Case cases[] = {
        {"a<foo>b", U"a<foo>b"},
        {"<sprite=x>", U"<sprite=x>"},
        {"<color=#12>x</color>", U"<color=#12>x"},
        {"3 < 5 > 2", U"3 < 5 > 2"},
        {"<b", U"<b"},
        {"</b>plain", U"plain"},
        {"<i>it</i>", U"it"},
    };
    for (const Case& c : cases) {
        // Joins the runs because only the visible text matters here, not where the parser splits
        // it.
        std::u32string joined;
        for (const TextRun& run : RichText::Parse(c.markup)) joined += run.text;
        EXPECT_EQ(joined, c.text) << c.markup;
    }
}

TEST(RichTextTest, ColoursParse) {
    struct Case {
        const char* value;
        std::optional<Color> expected;
    };
    // Three, six and eight hex digits are accepted, the last pair of eight being alpha: 0x80 / 255
    // is 128 / 255. In #333333 each pair is 51, and 51 / 255 = 0.2. Five digits, a letter beyond f
    // and an empty value give no colour.
    const Case cases[] = {
        {"#fff", Color(1, 1, 1, 1)},
        {"#FF000080", Color(1, 0, 0, 128 / 255.0f)},
        {"#333333", Color(0.2f, 0.2f, 0.2f, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"#ggg", std::nullopt},
        {"#12345", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = RichText::ParseColor(c.value);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.value;
        // The assertion above has shown that both sides are empty, so there is no channel to
        // compare.
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.expected->r, 1e-3f) << c.value;
        EXPECT_NEAR(parsed->a, c.expected->a, 1e-3f) << c.value;
    }
}

TEST(Utf8Test, DecodesAndReplacesBrokenSequences) {
    // The literal is split because a hex escape swallows every hex digit after it; unsplit, the 3
    // would become part of \x97.
    EXPECT_EQ(Utf8::Decode("x\xC3\x97" "3"), U"x\u00D73");
    EXPECT_EQ(Utf8::Decode("a\xFF" "b"), U"a\uFFFDb");
    // Each byte of a broken sequence gets its own replacement character, so two bytes give two.
    EXPECT_EQ(Utf8::Decode("\xE2\x82"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong '/'
    EXPECT_EQ(Utf8::Encode(U"\u20AC1"), "\xE2\x82\xAC" "1");
}

}  // namespace
}  // namespace engine
