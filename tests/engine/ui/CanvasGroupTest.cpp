/*
 * Checks how canvas groups on an object and its ancestors decide whether a control can be used.
 * One test puts the same question to Interactable and to Resolve; another lets a button answer,
 * changes the hierarchy and asks again; the last covers the scene-wide query for groups that
 * ignore their parents. Every table case builds a scene of its own, so no group carries over to
 * the next.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

// Panel > Row > Leaf under the canvas, with groups added by each case.
struct GroupScene {
    // Built from the top down, as each child needs its parent's transform. The objects belong to
    // the scene inside ui, so the pointers are good only as long as this struct lives.
    GroupScene() {
        panel = &ui.Rect("Panel", {});
        row = &ui.Rect("Row", {}, &panel->transform());
        leaf = &ui.Rect("Leaf", {}, &row->transform());
    }
    UiTestScene ui;
    GameObject* panel = nullptr;
    GameObject* row = nullptr;
    GameObject* leaf = nullptr;
};

TEST(CanvasGroupTest, InteractableAgreesWithTheFullResolution) {
    struct Case {
        const char* name;
        std::function<void(GroupScene&)> setup;
        bool interactable;
    };
    // The rule behind the rows: an enabled group that forbids, on the leaf or above it, makes the
    // leaf unusable, but the search upwards ends at an object with an enabled group that ignores
    // its parents.
    const Case cases[] = {
        {"no groups", [](GroupScene&) {}, true},
        {"forbidden at the top", [](GroupScene& s) { s.panel->AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"forbidden on the object itself", [](GroupScene& s) { s.leaf->AddComponent<CanvasGroup>().SetInteractable(false); },
         false},
        {"a disabled group forbids nothing",
         [](GroupScene& s) {
             // The ban stays set on the component; being disabled is what must keep it from
             // counting.
             auto& group = s.panel->AddComponent<CanvasGroup>();
             group.SetInteractable(false);
             group.SetEnabled(false);
         },
         true},
        {"a group ignoring its parents lifts a ban above it",
         [](GroupScene& s) {
             s.panel->AddComponent<CanvasGroup>().SetInteractable(false);
             s.row->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         true},
        {"a ban beside the group ignoring its parents still holds",
         [](GroupScene& s) {
             // Both groups sit on one object. Ignoring parents cuts off only what lies above, so
             // the neighbour must still be read, even though it was added later.
             s.row->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
             s.row->AddComponent<CanvasGroup>().SetInteractable(false);
         },
         false},
        {"a ban below the group ignoring its parents still holds",
         [](GroupScene& s) {
             s.row->AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
             s.leaf->AddComponent<CanvasGroup>().SetInteractable(false);
         },
         false},
        {"a group above the canvas counts too",
         [](GroupScene& s) {
             // Puts a forbidding parent over the canvas itself, so a search that stopped at the
             // canvas would miss it.
             GameObject& holder = s.ui.scene.CreateGameObject("Holder");
             holder.AddComponent<CanvasGroup>().SetInteractable(false);
             s.ui.canvas->transform().SetParent(&holder.transform(), true);
         },
         false},
    };
    for (const Case& c : cases) {
        GroupScene s;
        c.setup(s);
        // Both are held against the table and not just against each other, so a mistake they share
        // is caught too.
        EXPECT_EQ(CanvasGroup::Interactable(*s.leaf), c.interactable) << c.name;
        EXPECT_EQ(CanvasGroup::Resolve(*s.leaf).interactable, c.interactable) << c.name;
    }
}

// A control keeps the groups' answer between frames; whatever changes it is seen at once.
TEST(CanvasGroupTest, AControlSeesEveryChangeOfItsGroups) {
    struct Case {
        const char* name;
        // Receives the panel's group, which is present and permits use, and runs after the button
        // has already answered once.
        std::function<void(GroupScene&, CanvasGroup& panelGroup)> change;
        bool interactable;
    };
    const Case cases[] = {
        {"nothing", [](GroupScene&, CanvasGroup&) {}, true},
        {"the panel forbids", [](GroupScene&, CanvasGroup& g) { g.SetInteractable(false); }, false},
        {"a new group forbids", [](GroupScene& s, CanvasGroup&) { s.row->AddComponent<CanvasGroup>().SetInteractable(false); },
         false},
        {"a forbidding group switched off",
         [](GroupScene& s, CanvasGroup&) {
             auto& group = s.row->AddComponent<CanvasGroup>();
             group.SetInteractable(false);
             // Asked while the ban holds, so that the button keeps a "no". Without this call it
             // would still hold the earlier "yes", and lifting the ban would prove nothing.
             s.leaf->GetComponent<Button>()->IsInteractable();
             group.SetEnabled(false);
         },
         true},
        {"a group below lifts the ban",
         [](GroupScene& s, CanvasGroup& g) {
             g.SetInteractable(false);
             auto& row = s.row->AddComponent<CanvasGroup>();
             // The row's group does not ignore its parents yet, so the answer kept here is the
             // panel's ban; the flag alone must then overturn it.
             s.leaf->GetComponent<Button>()->IsInteractable();
             row.SetIgnoreParentGroups(true);
         },
         true},
        {"moved under a forbidding panel",
         [](GroupScene& s, CanvasGroup&) {
             GameObject& closed = s.ui.Rect("Closed", {});
             closed.AddComponent<CanvasGroup>().SetInteractable(false);
             s.leaf->GetComponent<Button>()->IsInteractable();
             // The row moves, not the button's own object, and no group changes after the button
             // has answered. The button has to notice a new parent further up.
             s.row->transform().SetParent(&closed.transform(), false);
         },
         false},
        {"moved out from under a forbidding panel",
         [](GroupScene& s, CanvasGroup& g) {
             g.SetInteractable(false);
             s.leaf->GetComponent<Button>()->IsInteractable();
             s.row->transform().SetParent(&s.ui.canvas->transform(), false);
         },
         true},
    };
    for (const Case& c : cases) {
        GroupScene s;
        auto& panelGroup = s.panel->AddComponent<CanvasGroup>();
        Button& button = s.leaf->AddComponent<Button>();
        // Besides checking the start, this makes the button store an answer. Left out, the rows
        // that do not ask for themselves would have no old answer to go stale.
        ASSERT_TRUE(button.IsInteractable()) << c.name;
        c.change(s, panelGroup);
        EXPECT_EQ(button.IsInteractable(), c.interactable) << c.name;
        // Asks the groups directly as well: if only the button's check fails, its kept answer is
        // at fault and not the rule.
        EXPECT_EQ(CanvasGroup::Interactable(*s.leaf), c.interactable) << c.name;
    }
}

TEST(CanvasGroupTest, KnowsWhetherAnEnabledGroupOfTheSceneIgnoresItsParents) {
    GroupScene s;
    // A second scene without groups, to show that the query does not mix scenes.
    UiTestScene other;
    auto& group = s.row->AddComponent<CanvasGroup>();
    EXPECT_FALSE(CanvasGroup::AnyIgnoresParentGroups(s.ui.scene));
    // Read live: set after the group was enabled, the flag still counts.
    group.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AnyIgnoresParentGroups(s.ui.scene));
    EXPECT_FALSE(CanvasGroup::AnyIgnoresParentGroups(other.scene));
    // The flag stays set from here on. Disabling the component or deactivating its object takes
    // the group out of the answer, and reversing that brings it back without setting the flag
    // again.
    group.SetEnabled(false);
    EXPECT_FALSE(CanvasGroup::AnyIgnoresParentGroups(s.ui.scene));
    group.SetEnabled(true);
    s.row->SetActive(false);
    EXPECT_FALSE(CanvasGroup::AnyIgnoresParentGroups(s.ui.scene));
    s.row->SetActive(true);
    EXPECT_TRUE(CanvasGroup::AnyIgnoresParentGroups(s.ui.scene));
    // Destroys the component and leaves the row, with no SetEnabled(false) before it, so removal
    // alone must update the answer.
    s.ui.scene.DestroyImmediate(group);
    EXPECT_FALSE(CanvasGroup::AnyIgnoresParentGroups(s.ui.scene));
}

}  // namespace
}  // namespace engine::test
