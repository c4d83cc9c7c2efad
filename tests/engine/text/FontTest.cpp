#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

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
        EXPECT_GT(font.LineHeight(48), font.Ascent(48) - font.Descent(48) - 0.01f);
    }
    EXPECT_GT(Font::Default(FontWeight::Bold).GetGlyph(U'W').advance, Font::Default(FontWeight::Regular).GetGlyph(U'i').advance);
}

TEST(FontTest, GlyphBitmapIsADistanceFieldInsideTheAtlas) {
    Font& font = Font::Default(FontWeight::Bold);
    const Glyph& glyph = font.GetGlyph(U'I');
    ASSERT_GT(glyph.size.x, 2 * Font::SdfPadding);
    const AtlasBitmap& atlas = font.atlas();
    ASSERT_EQ(atlas.channels(), 1);
    const int midY = glyph.region.y + glyph.region.height / 2;
    const int midX = glyph.region.x + glyph.region.width / 2;
    const auto at = [&](int x, int y) { return atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x]; };
    EXPECT_GT(at(midX, midY), Font::SdfEdgeValue);            // inside the stem
    EXPECT_LT(at(glyph.region.x, midY), Font::SdfEdgeValue);  // the padding outside it
}

TEST(FontTest, CharactersOutsideAsciiAreBakedOnDemand) {
    Font& font = Font::Default(FontWeight::Regular);
    const std::uint64_t before = font.atlas().version();
    const Glyph& glyph = font.GetGlyph(U'\u00D7');  // multiplication sign
    EXPECT_GT(glyph.size.x, 0);
    EXPECT_GT(font.atlas().version(), before);
    EXPECT_EQ(&font.GetGlyph(U'\u00D7'), &glyph);  // cached
}

TEST(FontTest, MissingFileLogsAnErrorAndGivesAUsableFallback) {
    std::vector<std::string> errors;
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
    settings.regularFont = font.get();
    settings.boldFont = font.get();
    const TextLayoutResult layout = TextLayout::Build("Level 12", settings);
    EXPECT_EQ(layout.glyphs.size(), 7u);  // one box per visible character
    EXPECT_GT(layout.size.x, 0);
    EXPECT_GT(layout.size.y, 0);
}

TEST(FontTest, FileThatIsNotAFontFallsBackToo) {
    auto font = Font::Load(VR_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_TRUE(font->IsFallback());
    EXPECT_GT(font->GetGlyph(U'A').advance, 0);
}

}  // namespace
}  // namespace engine
