#include "engine/ui/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

glm::vec2 UiLayout::InputScreenSize() {
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

void UiLayout::Refresh(Scene& scene) { Refresh(scene, InputScreenSize()); }

void UiLayout::MarkChanged(const Component& component) {
    if (!component.hasGameObject()) return;
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) canvas->SetLayoutStale(true);
    }
}

void UiLayout::MarkSizeChanged(const Component& component) {
    if (!component.hasGameObject()) return;
    const Transform* parent = component.transform().parent();
    if (parent && parent->gameObject().GetComponent<LayoutGroup>()) MarkChanged(component);
}

void UiLayout::Refresh(Scene& scene, glm::vec2 screenSize) {
    for (Canvas* canvas : Canvas::RootCanvases(scene)) {
        const UiRect fitted = canvas->rect();
        canvas->FitToScreen(screenSize);
        const UiRect own = canvas->rect();
        if (!canvas->layoutStale() && own == fitted) continue;
        // The root's rectangle is the canvas's own, never synced against a parent.
        Transform& root = canvas->transform();
        RunLayoutGroups(root.gameObject());
        for (Transform* child : root.children()) LayOut(*child, own);
        // Cleared last: the pass's own writes report changes too.
        canvas->SetLayoutStale(false);
    }
}

void UiLayout::RunLayoutGroups(GameObject& object) {
    // Copied out first: a group may give its object the rectangle it lacks. One buffer serves
    // every object, as the groups are done with it before the pass goes down to the children.
    static std::vector<LayoutGroup*> groups;
    groups.clear();
    object.ForEachComponent<LayoutGroup>([](LayoutGroup* group) { groups.push_back(group); });
    for (LayoutGroup* group : groups) {
        if (group->enabled()) group->SetLayout();
    }
}

void UiLayout::LayOut(Transform& node, const UiRect& parentRect) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    // Below a root canvas, a canvas only marks a sub-tree: its rectangle is laid out like any.
    auto* rect = object.GetComponent<RectTransform>();
    if (rect) rect->SyncTransform(parentRect);
    RunLayoutGroups(object);
    // Read after the groups: a group places its children only, so this rectangle is final.
    const UiRect own = rect ? rect->RectIn(parentRect) : UiRect{};
    for (Transform* child : node.children()) LayOut(*child, own);
}

}  // namespace engine
