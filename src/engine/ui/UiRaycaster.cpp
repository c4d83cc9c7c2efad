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
    if (!CanvasGroup::Resolve(graphic.gameObject()).blocksRaycasts) return false;
    if (auto clip = RectMask::ClipFor(graphic.gameObject()); clip && !clip->Contains(screenPoint)) return false;
    auto local = graphic.rectTransform().ScreenPointToLocalPoint(screenPoint);
    return local && graphic.HitTest(*local);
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
    const std::vector<Graphic*> graphics = GraphicsInDrawOrder(scene);
    auto top = std::find_if(graphics.rbegin(), graphics.rend(), [&](Graphic* g) { return Hits(*g, screenPoint); });
    return top != graphics.rend() ? *top : nullptr;
}

}  // namespace engine
