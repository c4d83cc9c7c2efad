/*
 * Loads fonts and checks their metrics, glyph boxes, baking on demand, underline patch and
 * fallback. Font::Default returns shared instances, so what one test bakes stays in the atlas for
 * later tests of the same process, and a test that needs an untouched atlas loads its own font.
 * The expected glyph boxes come from running stb_truetype over the same file with the constants
 * the font bakes with.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(FontTest, DefaultFacesLoadFromTheSystemFonts) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        Font& font = Font::Default(weight);
        EXPECT_FALSE(font.IsFallback()) << Font::DefaultPath(weight);
        EXPECT_GT(font.Ascent(48), 30);
        EXPECT_LT(font.Descent(48), 0);
        // Descent is negative, so subtracting it gives the full height from top to bottom. Line
        // height may add a gap to that but not fall short of it; 0.01 absorbs rounding.
        EXPECT_GT(font.LineHeight(48), font.Ascent(48) - font.Descent(48) - 0.01f);
    }
    EXPECT_GT(Font::Default(FontWeight::Bold).GetGlyph(U'W').advance, Font::Default(FontWeight::Regular).GetGlyph(U'i').advance);
}

TEST(FontTest, GlyphBitmapIsADistanceFieldInsideTheAtlas) {
    Font& font = Font::Default(FontWeight::Bold);
    const Glyph& glyph = font.GetGlyph(U'I');
    // The box carries SdfPadding on both sides, so only a width above twice the padding leaves
    // room for the letter itself.
    ASSERT_GT(glyph.size.x, 2 * Font::SdfPadding);
    const AtlasBitmap& atlas = font.atlas();
    ASSERT_EQ(atlas.channels(), 1);
    const int midY = glyph.region.y + glyph.region.height / 2;
    const int midX = glyph.region.x + glyph.region.width / 2;
    // Reads through pixels() because nothing here has asked for the glyph's texture coordinates,
    // which DrawnPixels() depends on.
    const auto at = [&](int x, int y) { return atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x]; };
    EXPECT_GT(at(midX, midY), Font::SdfEdgeValue);            // inside the stem
    EXPECT_LT(at(glyph.region.x, midY), Font::SdfEdgeValue);  // the padding outside it
}

// Glyphs are measured without baking; the box must be the one the distance field is baked into,
// or layout would place a clipped or shifted bitmap.
TEST(FontTest, GlyphBoxesAreTheBakedDistanceFieldsBoxes) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        std::ifstream file(Font::DefaultPath(weight), std::ios::binary);
        const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // stb_truetype keeps a pointer into the file bytes instead of copying them, so data has to
        // outlive info.
        stbtt_fontinfo info;
        ASSERT_TRUE(stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)));
        // Maps the em square to BakeSize pixels. Scaling by ascent minus descent, as
        // stbtt_ScaleForPixelHeight does, would give boxes of another size.
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, Font::BakeSize);
        Font& font = Font::Default(weight);
        // Tall, wide, below the baseline, tiny, and outside ASCII.
        for (char32_t c : {U'W', U'g', U'j', U'.', U'\u00F7', U'\u20AC'}) {
            const Glyph& glyph = font.GetGlyph(c);
            int width = 0, height = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, glyph.index, Font::SdfPadding, Font::SdfEdgeValue,
                                                   Font::SdfValuePerPixel, &width, &height, &xoff, &yoff);
            // stb_truetype returns null for a glyph without an outline, such as a space, so each
            // character in the list must have ink.
            ASSERT_NE(sdf, nullptr) << static_cast<int>(c);
            stbtt_FreeSDF(sdf, nullptr);
            EXPECT_EQ(glyph.size, glm::vec2(width, height)) << static_cast<int>(c);
            // The offsets run from the glyph's origin on the baseline to the top left corner of
            // the box, with y pointing down.
            EXPECT_EQ(glyph.offset, glm::vec2(xoff, yoff)) << static_cast<int>(c);
            EXPECT_EQ(glyph.region.width, width) << static_cast<int>(c);
            EXPECT_EQ(glyph.region.height, height) << static_cast<int>(c);
        }
    }
}

TEST(FontTest, CharactersOutsideAsciiAreBakedOnDemand) {
    Font& font = Font::Default(FontWeight::Regular);
    // The version rises only if this glyph is new to the shared font, so no earlier test in the
    // process may request U+00D7 from the regular face.
    const std::uint64_t before = font.atlas().version();
    const Glyph& glyph = font.GetGlyph(U'\u00D7');  // multiplication sign
    EXPECT_GT(glyph.size.x, 0);
    EXPECT_GT(font.atlas().version(), before);
    EXPECT_EQ(&font.GetGlyph(U'\u00D7'), &glyph);  // cached
}

// The underline patch is painted only once a renderer reads the atlas, whichever way it reads:
// every pixel, or only what it asked texture coordinates for.
TEST(FontTest, TheUnderlinePatchIsSolidOnceTheAtlasIsRead) {
    // Takes the pixels separately from the atlas so that one scan serves both ways of reading; the
    // atlas supplies just the row width.
    const auto solid = [](const AtlasBitmap& atlas, const std::vector<std::uint8_t>& pixels, const AtlasRegion& region) {
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) {
                if (pixels[static_cast<std::size_t>(y) * atlas.width() + x] != 255) return false;
            }
        }
        return true;
    };
    auto everything = Font::Load(Font::DefaultPath(FontWeight::Regular));
    EXPECT_TRUE(solid(everything->atlas(), everything->atlas().pixels(), everything->SolidRegion()));

    // Needs a second font, since pixels() has already painted the patch of the first.
    auto drawn = Font::Load(Font::DefaultPath(FontWeight::Regular));
    const AtlasRegion& bar = drawn->SolidRegion();
    const std::uint64_t before = drawn->atlas().version();
    // Has to come before DrawnPixels(), which paints only regions that coordinates were requested
    // for.
    drawn->atlas().UvMin(bar);
    EXPECT_NE(drawn->atlas().version(), before);  // a renderer's copy takes it up
    EXPECT_TRUE(solid(drawn->atlas(), drawn->atlas().DrawnPixels(), bar));
}

TEST(FontTest, MissingFileLogsAnErrorAndGivesAUsableFallback) {
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it is removed as soon as loading is done;
    // otherwise later log lines could reach a vector that no longer exists.
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Error) errors.emplace_back(line);
    });
    auto font = Font::Load("/nonexistent/NoSuchFont.ttf");
    Log::RemoveListener(token);

    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsFallback());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchFont.ttf"), std::string::npos);

    TextLayoutSettings settings;
    // Both faces point at the fallback, so the layout has to get by with its glyphs and metrics.
    settings.regularFont = font.get();
    settings.boldFont = font.get();
    const TextLayoutResult layout = TextLayout::Build("Level 12", settings);
    // "Level 12" has eight characters, and the space places no glyph: 5 + 2 = 7.
    EXPECT_EQ(layout.glyphs.size(), 7u);  // one box per visible character
    EXPECT_GT(layout.size.x, 0);
    EXPECT_GT(layout.size.y, 0);
}

TEST(FontTest, FileThatIsNotAFontFallsBackToo) {
    // VR_SOURCE_DIR is a string literal that the compiler joins with the rest of the path. Unlike
    // the missing file, this one can be read, so it is the contents that have to be rejected.
    auto font = Font::Load(VR_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_TRUE(font->IsFallback());
    EXPECT_GT(font->GetGlyph(U'A').advance, 0);
}

}  // namespace
}  // namespace engine
