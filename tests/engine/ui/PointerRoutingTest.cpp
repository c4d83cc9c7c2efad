/*
 * Feeds pointer input into a small scene and checks which UI element reacts to it. ClickScene
 * supplies two overlapping buttons that record their clicks by name, and its Frame method plays
 * one frame in a fixed order: begin input, feed events, update the event system. Tests alter the
 * hierarchy first, then tap or drag, and finally compare the recorded names or callbacks. The
 * hover test at the end needs no event system and asks a static query instead.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Two overlapping buttons over a full-screen background: "Lower" first, then "Upper".
struct ClickScene {
    // Creation order matters: later siblings are drawn on top, so the background comes first and
    // Upper covers Lower where they overlap.
    ClickScene() {
        background = &ui.Add<Image>("Background", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        lower = &ui.Add<Button>("Lower", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
        lower->gameObject().AddComponent<Image>();
        upper = &ui.Add<Button>("Upper", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400}});
        upper->gameObject().AddComponent<Image>();
        // The handlers capture this, so a ClickScene has to stay where it was constructed; copying
        // or moving it would leave them pointing at the old object.
        lower->onClick.Subscribe([this] { clicks.push_back("Lower"); });
        upper->onClick.Subscribe([this] { clicks.push_back("Upper"); });
        ui.scene.AddSystem<UiEventSystem>(ui.scene);
    }

    // One frame: the platform's feed, then the event system.
    void Frame(const std::function<void()>& feed) {
        // Has to precede the feed, since it opens the new input frame that the events belong to.
        Input::BeginFrame();
        feed();
        ui.scene.GetSystem<UiEventSystem>()->Update();
    }
    // Press and release fall in separate frames, so the event system sees the button held down
    // before it sees it let go.
    void Tap(glm::vec2 at) {
        Frame([&] { Input::PointerPressed(at.x, at.y); });
        Frame([&] { Input::PointerReleased(at.x, at.y); });
    }

    UiTestScene ui;
    Image* background = nullptr;
    Button* lower = nullptr;
    Button* upper = nullptr;
    // Names in the order the clicks arrived. An empty list means that no button was clicked, even
    // if something caught the pointer.
    std::vector<std::string> clicks;
};

// Screen pixels at 540 × 960 (half the reference): the buttons overlap around x = 270 + 25.
constexpr glm::vec2 Overlap{290, 480};
// At x 190 the point is inside Lower but left of Upper's edge at 220.
constexpr glm::vec2 LowerOnly{190, 480};

TEST(PointerRoutingTest, TopMostTargetReceivesTheClick) {
    struct Case {
        const char* name;
        std::function<void(ClickScene&)> setup;
        glm::vec2 at;
        std::vector<std::string> clicks;
    };
    // An empty expected list means the tap is swallowed or finds no target, while "Lower" at the
    // overlap means that Upper let it through.
    const Case cases[] = {
        {"later sibling on top", [](ClickScene&) {}, Overlap, {"Upper"}},
        {"only the lower one under the pointer", [](ClickScene&) {}, LowerOnly, {"Lower"}},
        {"group lets taps through",
         [](ClickScene& s) { s.upper->gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, Overlap, {"Lower"}},
        {"group lets taps through to a child's parent only",
         [](ClickScene& s) {
             GameObject& panel = s.ui.Rect("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
             panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             // Upper's own object has no group here, so the setting has to be inherited from the
             // panel above it.
             s.upper->transform().SetParent(&panel.transform(), true);
         },
         Overlap, {"Lower"}},
        {"a group ignoring its parents takes taps again",
         [](ClickScene& s) {
             GameObject& panel = s.ui.Rect("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
             panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             s.upper->transform().SetParent(&panel.transform(), true);
             // The nearer group cuts the inheritance, so the panel's setting no longer reaches the
             // button and Upper catches the tap again.
             s.upper->gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         Overlap, {"Upper"}},
        {"a disabled group ignores nothing",
         [](ClickScene& s) {
             GameObject& panel = s.ui.Rect("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
             panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             s.upper->transform().SetParent(&panel.transform(), true);
             auto& group = s.upper->gameObject().AddComponent<CanvasGroup>();
             group.SetIgnoreParentGroups(true);
             // Once disabled, the group no longer cuts off its parents, so the panel's setting
             // applies and the tap falls through to Lower.
             group.SetEnabled(false);
         },
         Overlap, {"Lower"}},
        {"canvas under a world object whose group lets taps through",
         [](ClickScene& s) {
             GameObject& holder = s.ui.scene.CreateGameObject("Holder");
             holder.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
             // The search for groups must continue past the canvas to its parent. Both buttons
             // then sit under the holder's group, so neither is clicked.
             s.ui.canvas->transform().SetParent(&holder.transform(), true);
         },
         Overlap, {}},
        {"image not a raycast target",
         [](ClickScene& s) { s.upper->GetComponent<Image>()->SetRaycastTarget(false); }, Overlap, {"Lower"}},
        {"inactive button", [](ClickScene& s) { s.upper->gameObject().SetActive(false); }, Overlap, {"Lower"}},
        {"non-interactable button still blocks", [](ClickScene& s) { s.upper->SetInteractable(false); }, Overlap, {}},
        {"non-interactable group", [](ClickScene& s) { s.lower->gameObject().AddComponent<CanvasGroup>().SetInteractable(false); },
         LowerOnly, {}},
        {"order swapped", [](ClickScene& s) { s.upper->transform().SetSiblingIndex(0); }, Overlap, {"Lower"}},
        {"a child drawn over its parent",
         [](ClickScene& s) { s.lower->transform().SetParent(&s.upper->transform(), true); }, Overlap, {"Lower"}},
        {"a parent under its child", [](ClickScene& s) { s.upper->transform().SetParent(&s.lower->transform(), true); },
         Overlap, {"Upper"}},
        {"clipped by a mask",
         [](ClickScene& s) {
             // A mask around the upper button that ends left of the overlap point.
             GameObject& mask = s.ui.Rect("Mask", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 1920}});
             mask.AddComponent<RectMask>();
             s.upper->transform().SetParent(&mask.transform(), true);
         },
         Overlap, {"Lower"}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps hierarchy changes and recorded clicks from leaking
        // into the next one.
        ClickScene s;
        c.setup(s);
        s.Tap(c.at);
        EXPECT_EQ(s.clicks, c.clicks) << c.name;
    }
}

TEST(PointerRoutingTest, HigherSortOrderCanvasWins) {
    ClickScene s;
    GameObject& popupCanvas = s.ui.scene.CreateGameObject("PopupCanvas");
    popupCanvas.AddComponent<Canvas>().SetSortOrder(10);
    Button& popup = s.ui.Add<Button>("Popup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &popupCanvas.transform());
    popup.gameObject().AddComponent<Image>();
    popup.onClick.Subscribe([&] { s.clicks.push_back("Popup"); });
    // The popup was created last, so this shows that sort order decides between canvases, not
    // creation order: 20 beats 10 and Upper gets the first tap.
    s.ui.canvas->SetSortOrder(20);  // now the first canvas is on top again
    s.Tap({270, 480});
    // With 0 against 10 the same point now belongs to the popup.
    s.ui.canvas->SetSortOrder(0);
    s.Tap({270, 480});
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Upper", "Popup"}));
}

TEST(PointerRoutingTest, TapWithinOneFrameStillClicks) {
    ClickScene s;
    // Both events arrive before the single Update, so a system that looked only at the final
    // pointer state would see no press and miss the click.
    s.Frame([] {
        Input::PointerPressed(Overlap.x, Overlap.y);
        Input::PointerReleased(Overlap.x, Overlap.y);
    });
    EXPECT_EQ(s.clicks, std::vector<std::string>{"Upper"});
}

TEST(PointerRoutingTest, ReleasingElsewhereDoesNotClickButShowsThePress) {
    ClickScene s;
    s.Frame([] { Input::PointerPressed(Overlap.x, Overlap.y); });
    EXPECT_EQ(s.upper->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The point (20, 20) is outside both buttons, so the release that follows has a different
    // target from the press.
    s.Frame([] { Input::PointerMoved(20, 20); });
    s.Frame([] { Input::PointerReleased(20, 20); });
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_NE(s.upper->currentSelectionState(), Selectable::SelectionState::Pressed);
}

TEST(PointerRoutingTest, ToggleFlipsAndReports) {
    UiTestScene ui;
    auto& toggle = ui.Add<Toggle>("Sound", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    toggle.gameObject().AddComponent<Image>();
    Image& check = ui.Add<Image>("Check", {}, &toggle.transform());
    toggle.SetGraphic(&check);
    std::vector<bool> values;
    toggle.onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    auto& events = ui.scene.AddSystem<UiEventSystem>(ui.scene);
    // Each pass is a complete tap in one frame, at the centre of the toggle.
    for (int i = 0; i < 2; ++i) {
        Input::BeginFrame();
        Input::PointerPressed(270, 480);
        Input::PointerReleased(270, 480);
        events.Update();
    }
    // The first reported value is false, so the toggle starts switched on and the second tap
    // restores it.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check.enabled());
    // The graphic must follow the new state while the subscriber hears nothing, hence still two
    // values.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.enabled());
    EXPECT_EQ(values.size(), 2u);
}

// A card that records its drag callbacks, the way the game's cards follow the finger.
class DraggableCard : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Positions are cut to whole pixels to keep the log easy to compare as text.
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin@" + std::to_string(int(e.position.x))); }
    void OnDrag(PointerEventData& e) override { log.push_back("drag@" + std::to_string(int(e.position.x))); }
    void OnEndDrag(PointerEventData& e) override { log.push_back("end@" + std::to_string(int(e.position.x))); }
    std::vector<std::string> log;
};

TEST(PointerRoutingTest, DragStartsPastTheThresholdAndCancelsTheParentClick) {
    ClickScene s;
    // The card sits inside the upper button: pressing it presses the button, dragging it
    // hands the pointer to the card, so letting go must not click the button.
    auto& card = s.ui.Rect("Card", {}, &s.upper->transform()).AddComponent<DraggableCard>();
    card.gameObject().AddComponent<Image>();
    // The button's world position is read next, so the layout has to be resolved first.
    s.ui.Refresh();
    const glm::vec2 start = s.upper->transform().position();
    s.Frame([&] { Input::PointerPressed(start.x, start.y); });
    s.Frame([&] { Input::PointerMoved(start.x + 5, start.y); });   // under the threshold
    // The move past the threshold produces both a begin and a drag in the same frame. Both report
    // the current position, 30 pixels along, rather than the point of the press.
    s.Frame([&] { Input::PointerMoved(start.x + 30, start.y); });
    s.Frame([&] { Input::PointerMoved(start.x + 60, start.y); });
    s.Frame([&] { Input::PointerReleased(start.x + 60, start.y); });
    const int x = static_cast<int>(start.x);
    EXPECT_EQ(card.log, (std::vector<std::string>{"begin@" + std::to_string(x + 30), "drag@" + std::to_string(x + 30),
                                                  "drag@" + std::to_string(x + 60), "end@" + std::to_string(x + 60)}));
    // The release is 60 pixels right of Upper's centre and its half width is 100, so the pointer
    // is still over the button. It is the drag that cancels the click, not leaving the button.
    EXPECT_TRUE(s.clicks.empty());
}

TEST(PointerOverUiTest, ReportsWhetherUiCatchesThePointer) {
    struct Case {
        const char* name;
        std::function<void(UiTestScene&, Image&)> setup;
        bool over;
    };
    // Alpha and blocking are independent: a fully transparent panel still catches the pointer
    // unless its group also stops blocking.
    const Case cases[] = {
        {"over a plain image", [](UiTestScene&, Image&) {}, true},
        {"image not a target", [](UiTestScene&, Image& i) { i.SetRaycastTarget(false); }, false},
        {"hidden panel lets taps through",
         [](UiTestScene&, Image& i) {
             auto& group = i.gameObject().AddComponent<CanvasGroup>();
             group.SetAlpha(0);
             group.SetBlocksRaycasts(false);
         },
         false},
        {"invisible but blocking", [](UiTestScene&, Image& i) { i.gameObject().AddComponent<CanvasGroup>().SetAlpha(0); }, true},
        {"inactive", [](UiTestScene&, Image& i) { i.gameObject().SetActive(false); }, false},
        {"disabled canvas", [](UiTestScene& ui, Image&) { ui.canvas->SetEnabled(false); }, false},
        {"moved away", [](UiTestScene&, Image& i) { i.rectTransform().SetAnchoredPosition({400, 0}); }, false},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        // The panel is 150 pixels wide on screen, from x 195 to 345. Moving it by 400 units, or
        // 200 pixels, puts its left edge at 395, clear of the pointer at 270.
        Image& panel = ui.Add<Image>("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
        c.setup(ui, panel);
        Input::PointerMoved(270, 480);
        EXPECT_EQ(UiEventSystem::IsPointerOverUI(&ui.scene), c.over) << c.name;
    }
    // A null scene is accepted and counts as no UI under the pointer.
    EXPECT_FALSE(UiEventSystem::IsPointerOverUI(nullptr));
}

}  // namespace
}  // namespace engine::test
