/*
 * Checks that laying out a canvas after a change gives the same rectangles as laying it out in
 * full, and that a canvas goes stale only for a change that matters to it. A Fixture builds the
 * tree and Refresh settles it. A test then changes something and reads either the stale flag or a
 * snapshot from PlacedUnder. Snapshots are compared entry by entry in tree order, so a reordered
 * child can show up as well as a moved one.
 */
#include "UiTestScene.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine::test {
namespace {

// Everything the canvas pass writes, for every rectangle under `node`.
struct Placed {
    glm::vec3 position;
    glm::vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    // The comparison is exact, with no tolerance, so a second pass that drifts by one rounding
    // step counts as a difference.
    bool operator==(const Placed&) const = default;
};

// Goes depth first, parent before children, so two snapshots of an unchanged tree line up. An
// object without a RectTransform adds no entry, but its children are still visited, so a rectangle
// under a plain object is not lost.
void Collect(const Transform& node, std::vector<Placed>& out) {
    if (auto* rect = node.gameObject().GetComponent<RectTransform>()) {
        out.push_back({node.localPosition(), rect->anchorMin(), rect->anchorMax(), rect->anchoredPosition(),
                       rect->sizeDelta()});
    }
    for (const Transform* child : node.children()) Collect(*child, out);
}

std::vector<Placed> PlacedUnder(const Canvas& canvas) {
    std::vector<Placed> out;
    Collect(canvas.transform(), out);
    return out;
}

// A canvas with a row that sizes its children from what they ask for (a label, a box with a
// layout element, a plain box), a stretched frame with a child of its own, and a second canvas
// standing for a health bar.
struct Fixture {
    UiTestScene ui;
    HorizontalLayoutGroup* row = nullptr;
    Text* label = nullptr;
    LayoutElement* element = nullptr;
    GameObject* plain = nullptr;
    GameObject* frame = nullptr;
    GameObject* inner = nullptr;
    Canvas* other = nullptr;

    Fixture() {
        row = &ui.Add<HorizontalLayoutGroup>("Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 120}});
        row->SetChildControlSize(true, true);
        row->SetChildForceExpand(false, false);
        row->SetSpacing(10);
        label = &ui.Add<Text>("Label", {}, &row->transform());
        label->SetText("12");
        label->SetWrap(false);
        element = &ui.Rect("Element", {}, &row->transform()).AddComponent<LayoutElement>();
        element->SetPreferredSize({150, 60});
        plain = &ui.Rect("Plain", {}, &row->transform());
        // With a zero sizeDelta the frame's size comes from its anchors alone: 0.8 of the parent's
        // width and 0.3 of its height. A change of the screen or the anchors therefore has to
        // travel through it to "Inner".
        frame = &ui.Rect("Frame", {{0.1f, 0.1f}, {0.9f, 0.4f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        inner = &ui.Rect("Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &frame->transform());
        // Created without a parent, so this canvas lies outside the tree of the main one and keeps
        // a stale flag of its own.
        other = &ui.scene.CreateGameObject("Bar").AddComponent<Canvas>();
        ui.Rect("Fill", {}, &other->transform());
    }
};

TEST(UiLayoutTest, AChangeIsLaidOutAsAFreshPassWould) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
    };
    const Case cases[] = {
        {"label text grows", [](Fixture& f) { f.label->SetText("12345678"); }},
        {"label font size", [](Fixture& f) { f.label->SetFontSize(80); }},
        {"layout element size", [](Fixture& f) { f.element->SetPreferredSize({300, 60}); }},
        {"layout element ignored", [](Fixture& f) { f.element->SetIgnoreLayout(true); }},
        {"layout element switched off", [](Fixture& f) { f.element->SetEnabled(false); }},
        {"group spacing", [](Fixture& f) { f.row->SetSpacing(40); }},
        {"group switched off, then a child moved",
         [](Fixture& f) {
             // The group goes off first, because a row that still drives its children would place
             // "Plain" itself and hide the move.
             f.row->SetEnabled(false);
             RectTransform::Of(*f.plain).SetAnchoredPosition({5, 5});
         }},
        {"child deactivated", [](Fixture& f) { f.label->gameObject().SetActive(false); }},
        {"child destroyed this frame", [](Fixture& f) { f.ui.scene.Destroy(f.label->gameObject()); }},
        {"rectangle removed this frame", [](Fixture& f) { f.ui.scene.Destroy(RectTransform::Of(*f.plain)); }},
        {"children reordered", [](Fixture& f) { f.plain->transform().SetSiblingIndex(0); }},
        {"child moved out of the row", [](Fixture& f) { f.plain->transform().SetParent(&f.frame->transform(), false); }},
        {"child added under a plain object in the row",
         [](Fixture& f) {
             // The holder gets its child before it joins the row, so the canvas has to pick up a
             // rectangle that was made outside it.
             GameObject& holder = f.ui.scene.CreateGameObject("Holder");
             f.ui.Rect("Late", {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {60, 60}}, &holder.transform());
             holder.transform().SetParent(&f.row->transform(), false);
         }},
        {"transform moved directly", [](Fixture& f) { f.inner->transform().SetLocalPosition({33, 44, 0}); }},
        {"parent resized", [](Fixture& f) { RectTransform::Of(*f.frame).SetAnchorMax({1, 0.6f}); }},
        {"parent offset edge", [](Fixture& f) { RectTransform::Of(*f.frame).SetOffsetMin({-50, 10}); }},
        {"screen size", [](Fixture& f) { f.ui.screen = {1080, 1920}; }},
    };
    for (const Case& c : cases) {
        // Each case gets a new fixture, so changes do not add up from one case to the next.
        Fixture f;
        f.ui.Refresh();
        // If the first pass left the canvas stale, the next one could be a full pass for that
        // reason alone, and the comparison would prove nothing about the change.
        ASSERT_FALSE(f.ui.canvas->layoutStale()) << c.name;
        const std::vector<Placed> before = PlacedUnder(*f.ui.canvas);
        c.change(f);
        f.ui.Refresh();
        const std::vector<Placed> kept = PlacedUnder(*f.ui.canvas);
        // A change without visible effect would let the last comparison pass without testing
        // anything.
        EXPECT_NE(kept, before) << c.name << ": the change should show";
        // A pass forced over the whole tree finds nothing left to do.
        f.ui.canvas->SetLayoutStale(true);
        f.ui.Refresh();
        EXPECT_EQ(PlacedUnder(*f.ui.canvas), kept) << c.name;
    }
}

TEST(UiLayoutTest, OnlyTheChangedCanvasIsLaidOutAgain) {
    Fixture f;
    f.ui.Refresh();
    EXPECT_FALSE(f.ui.canvas->layoutStale());
    EXPECT_FALSE(f.other->layoutStale());

    // Setting what is already there changes nothing.
    f.label->SetText("12");
    f.element->SetPreferredSize({150, 60});
    RectTransform::Of(*f.inner).SetSizeDelta({-20, -20});
    EXPECT_FALSE(f.ui.canvas->layoutStale());

    // A label outside any layout group asks nothing of its parent.
    Text& loose = f.ui.Add<Text>("Loose", {}, &f.frame->transform());
    // Settles the canvas after the label was added, so that the flag checked next can only come
    // from the new text.
    f.ui.Refresh();
    loose.SetText("changed");
    EXPECT_FALSE(f.ui.canvas->layoutStale());

    // Child 0 is "Fill", the only rectangle the fixture hangs under the second canvas.
    RectTransform::Of(f.other->transform().GetChild(0)->gameObject()).SetAnchoredPosition({10, 0});
    EXPECT_TRUE(f.other->layoutStale());
    EXPECT_FALSE(f.ui.canvas->layoutStale());
    // Refresh takes the whole scene, so this one call also settles the second canvas.
    f.ui.Refresh();
    EXPECT_FALSE(f.other->layoutStale());
}

}  // namespace
}  // namespace engine::test
