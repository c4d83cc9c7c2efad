#include "engine/ui/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 UiLayout::InputScreenSize() {
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

void UiLayout::Refresh(Scene& scene) { Refresh(scene, InputScreenSize()); }

void UiLayout::Refresh(Scene& scene, glm::vec2 screenSize) {
    for (Canvas* canvas : Canvas::RootCanvases(scene)) {
        canvas->FitToScreen(screenSize);
        LayOut(canvas->transform(), {});
    }
}

void UiLayout::LayOut(Transform& node, const UiRect& parentRect) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    auto* canvas = object.GetComponent<Canvas>();
    const bool isRoot = canvas && canvas->isRootCanvas();
    auto* rect = object.GetComponent<RectTransform>();
    if (!isRoot && rect) rect->SyncTransform(parentRect);
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->enabled()) group->SetLayout();
    }
    // Read after the groups: a group places its children only, so this rectangle is final.
    const UiRect own = !rect ? UiRect{} : isRoot ? canvas->rect() : rect->RectIn(parentRect);
    for (Transform* child : node.children()) LayOut(*child, own);
}

}  // namespace engine
