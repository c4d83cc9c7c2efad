/*
 * Checks the geometry that images build and the atlas their sprites come from. The image tests
 * configure an Image, call BuildMesh and measure the mesh by its total area or its vertex
 * positions; where a mesh is used again, each build must replace the one before. The atlas tests
 * look at pixels, names and lookups, and compare each painted picture with the frame given for it.
 * Expected sizes follow from the rectangle and the sprite's border, so no reference pictures are
 * needed.
 */
#include "UiTestScene.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Adds up half the absolute cross product of two edges for each triangle. Winding therefore does
// not matter, and triangles that overlap are counted twice, which the sliced test uses to detect
// overlap.
float Area(const UiMesh& mesh) {
    float area = 0;
    for (const auto& batch : mesh.batches()) {
        // Written as i + 2 < size because size() - 2 is unsigned and would wrap round on an empty
        // list.
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            const glm::vec2 a = batch.vertices[batch.indices[i]].position;
            const glm::vec2 b = batch.vertices[batch.indices[i + 1]].position;
            const glm::vec2 c = batch.vertices[batch.indices[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

TEST(ImageTest, FilledImagesCoverTheirFillAmount) {
    // The radial sweep is by angle, so its area follows the amount exactly on a square at
    // multiples of an eighth.
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        glm::vec2 size;
    };
    // Each area should be the amount's share of the rectangle: 0.3 of 400 x 100 is 12000, 0.625 of
    // 200 x 200 is 25000. The quarter from the top also works on an oblong, since it covers
    // exactly one quadrant.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.3f, {400, 100}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.75f, {400, 100}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f, {400, 100}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, 1.0f, {400, 100}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.25f, {400, 100}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 0.625f, {200, 200}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, 1.0f, {400, 100}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Right, 0.0f, {200, 200}},
    };
    UiTestScene ui;
    Image& bar = ui.Add<Image>("Bar", {});
    bar.SetType(Image::Type::Filled);
    UiMesh mesh;
    // One image serves all rows, so each pass sets all four properties; one left out would keep
    // the previous row's value.
    for (const Case& c : cases) {
        bar.rectTransform().SetSizeDelta(c.size);
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        bar.BuildMesh(mesh);
        EXPECT_NEAR(Area(mesh), c.size.x * c.size.y * c.amount, 1.0f) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    }
}

TEST(ImageTest, FillStartsAtItsOrigin) {
    UiTestScene ui;
    // Centred on the origin, so the sign of a coordinate tells which half a vertex is in.
    Image& bar = ui.Add<Image>("Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillOrigin(Image::FillOrigin::Right);
    bar.SetFillAmount(0.25f);
    UiMesh mesh;
    bar.BuildMesh(mesh);
    for (const auto& v : mesh.batches()[0].vertices) EXPECT_GE(v.position.x, 100 - 1e-3f);  // the right quarter of -200..200

    // A radial quarter from the top, clockwise, is the upper-right quadrant.
    bar.SetFillMethod(Image::FillMethod::Radial360);
    // The amount is still 0.25 from the horizontal fill, which makes this a quarter turn.
    bar.SetFillOrigin(Image::FillOrigin::Top);
    bar.BuildMesh(mesh);
    for (const auto& v : mesh.batches()[0].vertices) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
    bar.SetFillAmount(-1);  // clamped
    bar.BuildMesh(mesh);
    // An empty fill must give no vertices at all, not flat triangles. The batches are not indexed
    // here, as there may be none.
    EXPECT_EQ(mesh.VertexCount(), 0u);
}

TEST(ImageTest, SlicedPanelsKeepTheirCorners) {
    UiTestScene ui;
    const Sprite& rounded = SpriteAtlas::Instance().Get(BuiltinSprite::RoundedRect);
    // With no border the corner checks below would compare zero with zero and pass for nothing.
    ASSERT_GT(rounded.border.x, 0);
    Image& panel = ui.Add<Image>("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300}});
    panel.SetSprite(&rounded);
    panel.SetType(Image::Type::Sliced);
    UiMesh mesh;
    panel.BuildMesh(mesh);
    const auto& vertices = mesh.batches()[0].vertices;
    // Three by three quads with four vertices each, 36 in all. Asserted because fixed indices are
    // read next.
    ASSERT_EQ(vertices.size(), 9u * 4);
    // The lower-left corner quad is exactly the sprite's border.
    EXPECT_NEAR(vertices[2].position.x - vertices[0].position.x, rounded.border.x, 1e-3f);
    // Vertices 0 and 2 are opposite corners of the first quad, so their difference gives its width
    // and its height.
    EXPECT_NEAR(vertices[2].position.y - vertices[0].position.y, rounded.border.y, 1e-3f);

    panel.SetPixelsPerUnitMultiplier(2);
    panel.BuildMesh(mesh);
    // Twice the pixels per unit halves the border on screen. The vertices are fetched anew,
    // because the reference above belongs to the previous build.
    EXPECT_NEAR(mesh.batches()[0].vertices[2].position.x - mesh.batches()[0].vertices[0].position.x, rounded.border.x / 2, 1e-3f);

    // Smaller than its two corners: the corners shrink to fit, nothing overlaps.
    panel.SetPixelsPerUnitMultiplier(1);
    panel.rectTransform().SetSizeDelta({40, 40});
    panel.BuildMesh(mesh);
    // Corners that overlapped would be counted twice and exceed 1600, so the exact area shows that
    // they only meet.
    EXPECT_NEAR(Area(mesh), 40 * 40, 1e-2f);
}

TEST(ImageTest, PreserveAspectFitsInsideTheRectangle) {
    UiTestScene ui;
    Image& icon = ui.Add<Image>("Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    icon.SetSprite(&SpriteAtlas::Instance().Get(BuiltinSprite::Currency));
    icon.SetPreserveAspect(true);
    UiMesh mesh;
    icon.BuildMesh(mesh);
    // The height of 100 limits the picture, which comes out as a 100 x 100 square; stretched over
    // the rectangle it would cover 30000.
    EXPECT_NEAR(Area(mesh), 100 * 100, 1e-2f);
}

TEST(SpriteAtlasTest, EveryBuiltinSpriteIsDrawnAndNamed) {
    const SpriteAtlas& atlas = SpriteAtlas::Instance();
    for (int i = 0; i < static_cast<int>(BuiltinSprite::Count); ++i) {
        const Sprite& sprite = atlas.Get(static_cast<BuiltinSprite>(i));
        ASSERT_GT(sprite.region.width, 0) << sprite.name;
        // Compares addresses: a lookup by name must give the atlas's own sprite. Two sprites
        // sharing a name would fail here for one of them.
        EXPECT_EQ(atlas.Find(sprite.name), &sprite);
        // Some opaque pixels and, except for the plain square, some transparent ones.
        int opaque = 0;
        int clear = 0;
        for (int y = sprite.region.y; y < sprite.region.y + sprite.region.height; ++y) {
            for (int x = sprite.region.x; x < sprite.region.x + sprite.region.width; ++x) {
                // Four bytes a pixel with alpha last, row after row. In a bitmap 100 wide, the
                // alpha of pixel (2, 1) is byte (1 * 100 + 2) * 4 + 3 = 411.
                const std::uint8_t alpha = atlas.bitmap().pixels()[(static_cast<std::size_t>(y) * atlas.bitmap().width() + x) * 4 + 3];
                // Each comparison adds 0 or 1. Alphas from 10 to 200 count for neither, so soft
                // edges alone satisfy neither check.
                opaque += alpha > 200;
                clear += alpha < 10;
            }
        }
        EXPECT_GT(opaque, 0) << sprite.name;
        if (i != static_cast<int>(BuiltinSprite::White)) {
            EXPECT_GT(clear, 0) << sprite.name;
        }
    }
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
    EXPECT_EQ(atlas.TextSprite(0), &atlas.Get(BuiltinSprite::Currency));
    // A failed lookup, by name or by index, gives null and not a substitute sprite, so callers
    // have to test the result.
    EXPECT_EQ(atlas.TextSprite(99), nullptr);
}

// The atlas is laid out from the frames before anything is painted: a picture of another size
// would be cut off or leave garbage, another border would slice it wrongly.
TEST(SpriteAtlasTest, EveryPictureIsPaintedToTheFrameItWasLaidOutWith) {
    for (int i = 0; i < static_cast<int>(BuiltinSprite::Count); ++i) {
        const auto id = static_cast<BuiltinSprite>(i);
        const SpritePainter::Picture picture = SpritePainter::Paint(id);
        // Whoever changes how a sprite is drawn has to keep its width, height and border equal to
        // what is returned here.
        const SpritePainter::Frame frame = SpritePainter::FrameOf(id);
        EXPECT_EQ(picture.width, frame.width) << SpritePainter::Name(id);
        EXPECT_EQ(picture.height, frame.height) << SpritePainter::Name(id);
        EXPECT_EQ(picture.border, frame.border) << SpritePainter::Name(id);
    }
}

}  // namespace
}  // namespace engine::test
