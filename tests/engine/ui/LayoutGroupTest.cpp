/*
 * Builds small UI hierarchies, lets the layout groups arrange them and compares the resulting
 * child rectangles with numbers worked out by hand. MakeGroup creates a centred group with equal
 * children, Placements refreshes the scene and turns world corners into canvas units relative to
 * the group, and ExpectPlacements compares the two lists in order. Group settings have to be made
 * before Placements runs, because its refresh is what applies them. The case outside a canvas
 * bypasses this chain and calls SetLayout itself.
 */
#include "UiTestScene.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

// Left and top edges of each child relative to the group's upper-left corner, plus its size.
struct Placement {
    float left;
    // Measured downwards from the group's top edge, so it grows while world y falls.
    float top;
    float width;
    float height;
};

// The result follows child order, not screen order, and skips inactive children, so an index here
// can differ from the child's index in the hierarchy.
std::vector<Placement> Placements(UiTestScene& ui, GameObject& group) {
    ui.Refresh();
    const auto groupCorners = RectTransform::Of(group).GetWorldCorners();
    // World corners are in screen pixels. Dividing by the scale lets the expected numbers be
    // written in canvas units whatever the screen size.
    const float s = ui.Scale();
    std::vector<Placement> out;
    for (Transform* child : group.transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right, so 2 minus 1 gives
        // the width and 1 minus 0 the height.
        const auto c = RectTransform::Of(child->gameObject()).GetWorldCorners();
        out.push_back({(c[1].x - groupCorners[1].x) / s, (groupCorners[1].y - c[1].y) / s, (c[2].x - c[1].x) / s,
                       (c[1].y - c[0].y) / s});
    }
    return out;
}

void ExpectPlacements(const std::vector<Placement>& actual, const std::vector<Placement>& expected, const char* name) {
    // A size mismatch leaves only this helper, which keeps the loop from indexing past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].left, expected[i].left, 0.01f) << name << " child " << i;
        EXPECT_NEAR(actual[i].top, expected[i].top, 0.01f) << name << " child " << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 0.01f) << name << " child " << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 0.01f) << name << " child " << i;
    }
}

// The children start stacked on the group's centre, so a layout that never ran shows up as wrong
// positions. Passing 0 children leaves the group empty for a test to fill.
template <typename Group>
Group& MakeGroup(UiTestScene& ui, glm::vec2 size, int children, glm::vec2 childSize = {100, 50}) {
    auto& group = ui.Add<Group>("Group", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    for (int i = 0; i < children; ++i) ui.Rect("Item", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, childSize}, &group.transform());
    return group;
}

TEST(LayoutGroupTest, HorizontalRows) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool control;
        bool expand;
        std::vector<Placement> expected;  // group 500 × 200, padding 20 left / 10 top, spacing 10
    };
    // In the last case each slot is 460 / 3 = 153.33 wide, and a 100 wide child is centred in it,
    // so the first starts at 20 + 26.67 = 46.67.
    const Case cases[] = {
        {"upper left, fixed sizes", TextAnchor::UpperLeft, false, false, {{20, 10, 100, 50}, {130, 10, 100, 50}, {240, 10, 100, 50}}},
        {"middle centre", TextAnchor::MiddleCenter, false, false,
         // content 320 wide in 480 free: 80 each side; 190 free height split around 50
         {{100, 80, 100, 50}, {210, 80, 100, 50}, {320, 80, 100, 50}}},
        {"controlled and expanded", TextAnchor::UpperLeft, true, true,
         // (480 - 20 spacing) / 3 each, full inner height
         {{20, 10, 460.0f / 3, 190}, {20 + 460.0f / 3 + 10, 10, 460.0f / 3, 190}, {20 + 2 * (460.0f / 3 + 10), 10, 460.0f / 3, 190}}},
        {"expanded cells, own sizes", TextAnchor::UpperCenter, false, true,
         {{20 + (460.0f / 3 - 100) / 2, 10, 100, 50}, {20 + 460.0f / 3 + 10 + (460.0f / 3 - 100) / 2, 10, 100, 50},
          {20 + 2 * (460.0f / 3 + 10) + (460.0f / 3 - 100) / 2, 10, 100, 50}}},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        auto& group = MakeGroup<HorizontalLayoutGroup>(ui, {500, 200}, 3);
        // The first number is the left padding and the third the top one, which leaves 480 × 190
        // of the 500 × 200 group for the children.
        group.SetPadding({20, 0, 10, 0});
        group.SetSpacing(10);
        group.SetChildAlignment(c.alignment);
        group.SetChildControlSize(c.control, c.control);
        group.SetChildForceExpand(c.expand, c.expand);
        ExpectPlacements(Placements(ui, group.gameObject()), c.expected, c.name);
    }
}

TEST(LayoutGroupTest, PreferredAndFlexibleSizesShareTheRow) {
    UiTestScene ui;
    auto& group = MakeGroup<HorizontalLayoutGroup>(ui, {600, 100}, 3);
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(false, false);
    const auto children = group.transform().children();
    children[0]->gameObject().AddComponent<LayoutElement>().SetPreferredSize({100, 40});
    auto& flexible = children[1]->gameObject().AddComponent<LayoutElement>();
    // The -1 leaves the height unset. With no forced expansion either, the controlled height comes
    // out as 0 in the expected placement.
    flexible.SetPreferredSize({100, -1});
    flexible.SetFlexibleSize({1, -1});
    auto& ignored = children[2]->gameObject().AddComponent<LayoutElement>();
    ignored.SetIgnoreLayout(true);
    // The first keeps its preferred width, the flexible one takes the rest; the ignored one is left alone.
    const auto placed = Placements(ui, group.gameObject());
    // Preferred widths use 200 of the 600, and the remaining 400 goes to the only child with a
    // flexible width: 100 + 400 = 500.
    ExpectPlacements({placed[0], placed[1]}, {{0, 0, 100, 40}, {100, 0, 500, 0}}, "shared");
    EXPECT_NEAR(placed[2].width, 100, 0.01f);
    // Axis 0 is the width. The ignored child adds nothing to the 100 + 100.
    EXPECT_NEAR(group.PreferredSize(0), 200, 0.01f);
}

TEST(LayoutGroupTest, VerticalColumnAndInactiveChildren) {
    UiTestScene ui;
    auto& group = MakeGroup<VerticalLayoutGroup>(ui, {300, 400}, 3, {200, 60});
    group.SetSpacing(20);
    group.SetChildAlignment(TextAnchor::UpperCenter);
    group.SetChildForceExpand(false, false);
    // The hidden middle child must take up neither height nor spacing, so the third one starts at
    // 60 + 20 = 80 instead of 160.
    group.transform().GetChild(1)->gameObject().SetActive(false);
    ExpectPlacements(Placements(ui, group.gameObject()), {{50, 0, 200, 60}, {50, 80, 200, 60}}, "vertical");
    // Reversing swaps the positions but not the order of the children, so the first entry is now
    // the lower one.
    group.SetReverseArrangement(true);
    ExpectPlacements(Placements(ui, group.gameObject()), {{50, 80, 200, 60}, {50, 0, 200, 60}}, "reversed");
}

TEST(LayoutGroupTest, OutsideACanvasAChildCanvasKeepsItsOwnRectangle) {
    // A group above every canvas: its child canvas is a root, sized by its screen rather than
    // laid out in the group's rectangle.
    Scene scene;
    GameObject& holder = scene.CreateGameObject("Holder");
    auto& group = holder.AddComponent<HorizontalLayoutGroup>();
    RectTransform::Of(holder).SetSizeDelta({500, 200});
    group.SetChildForceExpand(false, false);
    GameObject& child = scene.CreateGameObject("ChildCanvas", &holder.transform());
    child.AddComponent<Canvas>();
    group.SetLayout();
    EXPECT_EQ(RectTransform::Of(child).sizeDelta(), Canvas::DefaultReferenceResolution);
}

TEST(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        std::vector<Placement> expected;  // 5 cells of 100 × 80, spacing 10, group 330 wide
    };
    // Three columns fit because 3 × 100 + 2 × 10 = 320 is within 330. From the upper right, the
    // first cell starts at 110 and not 230: the two-column block stays at the left and only the
    // filling order within it is mirrored.
    const Case cases[] = {
        {"flexible: three fit across", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft,
         {{0, 0, 100, 80}, {110, 0, 100, 80}, {220, 0, 100, 80}, {0, 90, 100, 80}, {110, 90, 100, 80}}},
        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperLeft,
         {{0, 0, 100, 80}, {110, 0, 100, 80}, {0, 90, 100, 80}, {110, 90, 100, 80}, {0, 180, 100, 80}}},
        {"from the upper right", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperRight,
         {{110, 0, 100, 80}, {0, 0, 100, 80}, {110, 90, 100, 80}, {0, 90, 100, 80}, {110, 180, 100, 80}}},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        auto& grid = MakeGroup<GridLayoutGroup>(ui, {330, 400}, 5);
        grid.SetCellSize({100, 80});
        grid.SetSpacing({10, 10});
        grid.SetConstraint(c.constraint);
        // Set in every case, yet the flexible one still expects three columns, so the count must
        // be ignored there.
        grid.SetConstraintCount(2);
        grid.SetStartCorner(c.corner);
        ExpectPlacements(Placements(ui, grid.gameObject()), c.expected, c.name);
    }
}

TEST(LayoutGroupTest, TextLabelsReportTheirMeasuredSize) {
    UiTestScene ui;
    auto& group = MakeGroup<HorizontalLayoutGroup>(ui, {800, 100}, 0);
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(false, false);
    Text& price = ui.Add<Text>("Price", {}, &group.transform());
    price.SetText("1.5k <sprite=0>");
    price.SetFontSize(40);
    Text& level = ui.Add<Text>("Level", {}, &group.transform());
    level.SetText("Level 12");
    level.SetFontSize(40);
    const auto placed = Placements(ui, group.gameObject());
    // The settings have to match the labels' font size, or the measured widths would differ for
    // reasons unrelated to the layout.
    TextLayoutSettings settings;
    settings.fontSize = 40;
    EXPECT_NEAR(placed[0].width, TextLayout::Measure("1.5k <sprite=0>", settings).x, 0.01f);
    // No spacing is set, so the second label starts exactly where the first one ends.
    EXPECT_NEAR(placed[1].left, placed[0].width, 0.01f);
    EXPECT_NEAR(placed[1].width, TextLayout::Measure("Level 12", settings).x, 0.01f);
}

}  // namespace
}  // namespace engine::test
