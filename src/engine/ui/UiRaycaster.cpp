#include "engine/ui/UiRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Graphic*> GraphicsInDrawOrder(const Scene& scene) {
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::RootCanvases(scene)) canvas->CollectGraphics(graphics);
    return graphics;
}

}  // namespace

bool UiRaycaster::Hits(const Graphic& graphic, glm::vec2 screenPoint) {
    if (!graphic.raycastTarget() || !graphic.isActiveAndEnabled()) return false;
    // The graphic's own rectangle first: most are not under the point, and it needs no walk
    // up the tree as the groups and masks above do.
    auto local = graphic.rectTransform().ScreenPointToLocalPoint(screenPoint);
    if (!local || !graphic.HitTest(*local)) return false;
    if (!CanvasGroup::Resolve(graphic.gameObject()).blocksRaycasts) return false;
    auto clip = RectMask::ClipFor(graphic.gameObject());
    return !clip || clip->Contains(screenPoint);
}

std::vector<Graphic*> UiRaycaster::RaycastAll(const Scene& scene, glm::vec2 screenPoint) {
    const std::vector<Graphic*> graphics = GraphicsInDrawOrder(scene);
    std::vector<Graphic*> hits;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (Hits(**it, screenPoint)) hits.push_back(*it);
    }
    return hits;
}

Graphic* UiRaycaster::Raycast(const Scene& scene, glm::vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* top = TopHit((*it)->transform(), screenPoint)) return top;
    }
    return nullptr;
}

Graphic* UiRaycaster::TopHit(const Transform& node, glm::vec2 screenPoint) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return nullptr;
    // Draw order backwards: the children (last drawn first), then this object's own graphics.
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* top = TopHit(**it, screenPoint)) return top;
    }
    // Copied out of the object's remembered list first (a test could add a missing rectangle),
    // into one buffer for every object: it is filled just before its use, and no test comes
    // back here.
    static std::vector<Graphic*> graphics;
    graphics.clear();
    object.ForEachComponent<Graphic>([](Graphic* graphic) { graphics.push_back(graphic); });
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->enabled() && Hits(**it, screenPoint)) return *it;
    }
    return nullptr;
}

}  // namespace engine
