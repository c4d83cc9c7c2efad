/*
 * Checks how anchors, pivots, offsets and canvas scaling turn into rectangles, and how screen
 * points map back into them. Expected values are written in canvas units and multiplied by the
 * scale when compared with world corners, which are in screen pixels. Tests that read corners or
 * positions first call Refresh to bring the layout up to date. At the default 540 × 960 screen the
 * scale is 0.5, so the canvas measures 1080 × 1920 units.
 */
#include "UiTestScene.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine::test {
namespace {

// The expectation is a function because the canvas size in units depends on the screen, so one
// table can serve several screen shapes.
struct LayoutCase {
    const char* name;
    RectLayout layout;
    // Expected rectangle in canvas units, measured from the canvas's lower-left corner, for a
    // canvas of W × H units.
    std::function<UiRect(float W, float H)> expected;
};

// The values of a layout are minimum anchor, maximum anchor, pivot, anchored position and size
// delta. When the anchors differ on an axis, the size delta is added to the span between them:
// "stretch with margins" gets W - 40, and its centred pivot splits the 40 into 20 on each side.
const LayoutCase Cases[] = {
    {"centre point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     [](float W, float H) { return UiRect{{W / 2 - 100, H / 2 - 50}, {200, 100}}; }},
    {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}},
     [](float, float H) { return UiRect{{20, H - 30 - 50}, {100, 50}}; }},
    {"bottom-right with pivot", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 40}},
     [](float W, float) { return UiRect{{W - 10 - 50, 10}, {50, 40}}; }},
    {"stretch with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}},
     [](float W, float H) { return UiRect{{20, 30}, {W - 40, H - 60}}; }},
    {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}},
     [](float W, float) { return UiRect{{0, 100}, {W, 200}}; }},
    {"right half, offset", {{0.5f, 0}, {1, 1}, {0, 0}, {10, 0}, {-20, 0}},
     [](float W, float H) { return UiRect{{W / 2 + 10, 0}, {W / 2 - 20, H}}; }},
};

// The parameter is the screen size in pixels.
class RectLayoutTest : public ::testing::TestWithParam<glm::vec2> {};

TEST_P(RectLayoutTest, AnchorsAndPivotsPlaceTheRectangle) {
    UiTestScene ui(GetParam());
    // The scale read below comes from the canvas, so it has to be brought up to date for this
    // screen first.
    ui.Refresh();
    const float scale = ui.Scale();
    const float W = ui.screen.x / scale;
    const float H = ui.screen.y / scale;
    for (const LayoutCase& c : Cases) {
        // Earlier objects stay on the canvas. They are siblings placed only by their own anchors,
        // so they do not disturb the later cases.
        GameObject& object = ui.Rect(c.name, c.layout);
        ui.Refresh();
        const RectTransform& rect = *object.GetComponent<RectTransform>();
        const UiRect want = c.expected(W, H);
        // The rectangle's own size is in canvas units and is compared unscaled, unlike the corners
        // below.
        EXPECT_NEAR(rect.rect().size.x, want.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect.rect().size.y, want.size.y, 1e-3f) << c.name;
        const auto corners = rect.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, want.min.x * scale, 1e-2f) << c.name;
        EXPECT_NEAR(corners[0].y, want.min.y * scale, 1e-2f) << c.name;
        EXPECT_NEAR(corners[2].x, want.max().x * scale, 1e-2f) << c.name;
        EXPECT_NEAR(corners[2].y, want.max().y * scale, 1e-2f) << c.name;
    }
}

// The reference shape and a taller, wider phone: the canvas follows both width and height.
INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest, ::testing::Values(glm::vec2(540, 960), glm::vec2(1080, 2400)),
                         ::test::NamedBy<glm::vec2>([](const glm::vec2& c) { return fmt::format("{:g}x{:g}", c.x, c.y); }));

TEST(CanvasTest, ScaleFactorMatchesWidthOrHeight) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // A match of 0 follows the width and 1 the height. Between them the ratios are blended as
    // powers: for 1080 × 2400 at 0.5 this is sqrt(1 × 1.25), about 1.118, not the average 1.125.
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 2400.0f / 1920},
        {{1080, 2400}, 0.5f, std::sqrt(2400.0f / 1920)},
        {{0, 0}, 0.5f, 1},  // no screen reported yet: the reference resolution
    };
    for (const Case& c : cases) {
        UiTestScene ui(c.screen);
        ui.canvas->SetMatchWidthOrHeight(c.match);
        ui.Refresh();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(RectTransformTest, NestedRectanglesFollowTheirParent) {
    UiTestScene ui;
    GameObject& panel = ui.Rect("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}});
    // The child spans the left half of its parent. The panel is 880 wide and starts at 100, so the
    // child ends at 100 + 440 = 540 units, or 270 pixels.
    GameObject& child = ui.Rect("Child", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, &panel.transform());
    ui.Refresh();
    const float s = ui.Scale();
    const auto corners = child.GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 100 * s, 1e-2f);
    EXPECT_NEAR(corners[0].y, 100 * s, 1e-2f);
    EXPECT_NEAR(corners[2].x, (100 + (1080 - 200) / 2.0f) * s, 1e-2f);
    EXPECT_NEAR(corners[2].y, (1920 - 100) * s, 1e-2f);
}

TEST(RectTransformTest, MovingTheTransformUpdatesTheAnchoredPosition) {
    UiTestScene ui;
    GameObject& hand = ui.Rect("Hand", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {120, 120}});
    ui.Refresh();
    EXPECT_NEAR(hand.transform().position().x, 100 * ui.Scale(), 1e-3f);

    // The refresh must keep this position and not restore the old anchored one. With both anchors
    // in the lower left corner, 270 pixels become 540 units.
    hand.transform().SetPosition({270, 480, 0});  // a world-position tween, in screen pixels
    ui.Refresh();
    RectTransform& rect = *hand.GetComponent<RectTransform>();
    EXPECT_NEAR(rect.anchoredPosition().x, 270 / ui.Scale(), 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, 480 / ui.Scale(), 1e-3f);

    // The most recent write wins in this direction too: (10, 20) units end up at (5, 10) pixels.
    rect.SetAnchoredPosition({10, 20});  // and an anchored-position tween back
    ui.Refresh();
    EXPECT_NEAR(hand.transform().position().x, 10 * ui.Scale(), 1e-3f);
    EXPECT_NEAR(hand.transform().position().y, 20 * ui.Scale(), 1e-3f);
}

TEST(RectTransformTest, OffsetsAndEdgeInsets) {
    UiTestScene ui;
    RectTransform& rect = RectTransform::Of(ui.Rect("Bar", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}));
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // The offsets are margins from the anchored edges, so the width is 1080 - 10 - 30. It is read
    // without a refresh, so the setters must act at once.
    EXPECT_NEAR(rect.rect().size.x, 1080 - 40, 1e-3f);
    EXPECT_NEAR(rect.rect().size.y, 1920 - 60, 1e-3f);
    EXPECT_NEAR(rect.offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rect.offsetMax().y, -40, 1e-3f);

    // The bar was stretched vertically until now, yet its height must become exactly 200 and not
    // 200 more than the parent's. Its top edge lands at 1870 units, or 935 pixels.
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 50, 200);
    ui.Refresh();
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[1].y, (1920 - 50) * ui.Scale(), 1e-2f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 200 * ui.Scale(), 1e-2f);
}

TEST(RectTransformTest, ScreenPointToLocalPointFollowsRotationAndScale) {
    UiTestScene ui;
    GameObject& pointer = ui.Rect("Pointer", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    pointer.transform().SetLocalEulerAngles({0, 0, 90});
    pointer.transform().SetLocalScale({2, 2, 1});
    ui.Refresh();
    const RectTransform& rect = *pointer.GetComponent<RectTransform>();
    // 90 screen pixels above the centre is local +x (turned a quarter left), 90 / (2 × 0.5) units.
    auto local = rect.ScreenPointToLocalPoint({270, 570});
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 90, 1e-2f);
    EXPECT_NEAR(local->y, 0, 1e-2f);
    EXPECT_TRUE(rect.ContainsScreenPoint({270, 570}));
    // The point is 100 pixels right of the centre, and the quarter turn makes that local -y,
    // beyond the half height of 50.
    EXPECT_FALSE(rect.ContainsScreenPoint({370, 480}));  // local y = -100, outside the 100-high rect

    // The rectangle's plane now runs along the viewing direction, so a screen point has no single
    // position on it and the result is empty.
    pointer.transform().SetLocalEulerAngles({0, 90, 0});  // edge-on to the screen
    EXPECT_FALSE(rect.ScreenPointToLocalPoint({270, 480}).has_value());
}

}  // namespace
}  // namespace engine::test
