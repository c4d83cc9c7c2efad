/*
 * Exercises delayed painting: WriteLater takes a painter without running it, UvMin marks the
 * region as drawn from, and DrawnPixels or pixels then runs the painters that are due. The tests
 * watch two things, the run count kept by Fill and the atlas version. The version has to rise when
 * a renderer's copy becomes stale and stay put otherwise, because a renderer uploads again on a
 * change.
 */
#include "engine/text/AtlasBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

// Fills a region with one byte value per channel.
AtlasBitmap::Painter Fill(int width, int height, int channels, std::uint8_t value, int* runs = nullptr) {
    // Captures by value, so the painter may run after Fill has returned; the int behind runs must
    // live as long as the painter can be called.
    return [=](std::uint8_t* topLeft, std::size_t rowStride) {
        if (runs) ++*runs;
        // Sets only width * channels bytes in each row and then jumps by the stride, so neighbours
        // in the same atlas row keep their values.
        for (int row = 0; row < height; ++row) std::memset(topLeft + row * rowStride, value, static_cast<std::size_t>(width) * channels);
    };
}

TEST(AtlasBitmapTest, APictureWrittenLaterIsPaintedOnceWhenDrawnFrom) {
    AtlasBitmap atlas(8, 4, 2);
    int runs = 0;
    const AtlasRegion region{1, 1, 2, 2};
    atlas.WriteLater(region, Fill(2, 2, 2, 7, &runs));
    atlas.DrawnPixels();
    EXPECT_EQ(runs, 0) << "nothing has drawn from it yet";

    const std::uint64_t before = atlas.version();
    atlas.UvMin(region);
    EXPECT_GT(atlas.version(), before);  // a renderer uploads again, and so paints
    const std::uint64_t drawn = atlas.version();
    const std::vector<std::uint8_t>& pixels = atlas.DrawnPixels();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(atlas.version(), drawn);  // reading is not a change
    // Rows of 8 pixels with two interleaved channels: (2, 2) channel 1 is (2 * 8 + 2) * 2 + 1 =
    // 37.
    const auto at = [&](int x, int y, int channel) { return pixels[(static_cast<std::size_t>(y) * 8 + x) * 2 + channel]; };
    EXPECT_EQ(at(1, 1, 0), 7);
    EXPECT_EQ(at(2, 2, 1), 7);
    EXPECT_EQ(at(0, 1, 0), 0);  // left of the region
    EXPECT_EQ(at(3, 1, 0), 0);  // right of it
    EXPECT_EQ(at(1, 3, 0), 0);  // below it
    atlas.pixels();
    atlas.UvMax(region);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(atlas.version(), drawn);
}

TEST(AtlasBitmapTest, DrawingFromPartOfAPictureOrReadingEverythingPaintsIt) {
    AtlasBitmap atlas(8, 8, 1);
    int inner = 0;
    int untouched = 0;
    atlas.WriteLater({0, 0, 4, 4}, Fill(4, 4, 1, 3, &inner));
    atlas.WriteLater({4, 4, 4, 4}, Fill(4, 4, 1, 4, &untouched));
    atlas.UvMin({1, 1, 2, 2});  // a sprite that samples its picture's middle only
    EXPECT_EQ(atlas.DrawnPixels()[0], 3);
    // Index 63 is the bottom right pixel, inside the second picture, whose coordinates were not
    // asked for.
    EXPECT_EQ(atlas.DrawnPixels()[7 * 8 + 7], 0);
    EXPECT_EQ(untouched, 0);

    const std::uint64_t before = atlas.version();
    EXPECT_EQ(atlas.pixels()[7 * 8 + 7], 4);
    EXPECT_EQ(untouched, 1);
    EXPECT_GT(atlas.version(), before) << "a renderer's copy lacks it";
    EXPECT_EQ(inner, 1);
}

TEST(AtlasBitmapTest, AWriteOverAPendingPictureIsNotPaintedOver) {
    AtlasBitmap atlas(4, 4, 1);
    atlas.WriteLater({0, 0, 4, 4}, Fill(4, 4, 1, 1));
    const std::vector<std::uint8_t> nine(4, 9);
    // The stride of 2 belongs to the source block. Index 3 lies right of that block, so it still
    // shows the pending picture.
    atlas.Write({0, 0, 2, 2}, nine.data(), 2);
    EXPECT_EQ(atlas.pixels()[0], 9);
    EXPECT_EQ(atlas.pixels()[3], 1);
}

TEST(AtlasBitmapTest, RegionsNotWhollyInsideAreNeverPainted) {
    struct Case {
        AtlasRegion region;
        const char* why;
    };
    const Case cases[] = {
        {{3, 0, 2, 1}, "past the right edge"},
        {{0, 3, 1, 2}, "past the bottom"},
        {{-1, 0, 2, 1}, "left of the bitmap"},
        {{0, 0, 0, 1}, "empty"},
    };
    for (const Case& c : cases) {
        AtlasBitmap atlas(4, 4, 1);
        int runs = 0;
        const std::uint64_t before = atlas.version();
        atlas.WriteLater(c.region, Fill(c.region.width, c.region.height, 1, 5, &runs));
        atlas.UvMin(c.region);
        atlas.pixels();
        EXPECT_EQ(runs, 0) << c.why;
        EXPECT_EQ(atlas.version(), before) << c.why;
    }
}

}  // namespace
}  // namespace engine
