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

// What CanvasGroup::Resolve answers for blocksRaycasts on `object`, given the answer for its
// parent.
bool GroupsBlockRaycasts(const GameObject& object, bool parentAnswer) {
    bool own = true;
    bool ignoresParents = false;
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
        if (!group->enabled()) return;
        own = own && group->blocksRaycasts();
        ignoresParents = ignoresParents || group->ignoreParentGroups();
    });
    return own && (ignoresParents || parentAnswer);
}

}  // namespace

bool UiRaycaster::Hits(const Graphic& graphic, glm::vec2 screenPoint) {
    return Hits(graphic, screenPoint, CanvasGroup::Resolve(graphic.gameObject()).blocksRaycasts);
}

bool UiRaycaster::Hits(const Graphic& graphic, glm::vec2 screenPoint, bool groupsBlockRaycasts) {
    if (!groupsBlockRaycasts || !graphic.raycastTarget() || !graphic.isActiveAndEnabled()) return false;
    // The graphic's own rectangle before the masks: most are not under the point, and it
    // needs no walk up the tree as the masks do.
    auto local = graphic.rectTransform().ScreenPointToLocalPoint(screenPoint);
    if (!local || !graphic.HitTest(*local)) return false;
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
    const bool mayUnblock = CanvasGroup::AnyIgnoresParentGroups(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // A root canvas may still sit below groups of the world objects it hangs from.
        const Transform* above = (*it)->transform().parent();
        const bool blocks = !above || CanvasGroup::Resolve(above->gameObject()).blocksRaycasts;
        if (Graphic* top = TopHit((*it)->transform(), screenPoint, blocks, mayUnblock)) return top;
    }
    return nullptr;
}

Graphic* UiRaycaster::TopHit(const Transform& node, glm::vec2 screenPoint, bool parentGroupsBlock, bool mayUnblock) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return nullptr;
    const bool groupsBlockRaycasts = GroupsBlockRaycasts(object, parentGroupsBlock);
    // Hidden panels stay active with a group that lets the pointer through: nothing under
    // one can be hit unless a group below ignores it.
    if (!groupsBlockRaycasts && !mayUnblock) return nullptr;
    // Draw order backwards: the children (last drawn first), then this object's own graphics.
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Graphic* top = TopHit(**it, screenPoint, groupsBlockRaycasts, mayUnblock)) return top;
    }
    // Copied out of the object's remembered list first (a test could add a missing rectangle),
    // into one buffer for every object: it is filled just before its use, and no test comes
    // back here.
    static std::vector<Graphic*> graphics;
    graphics.clear();
    object.ForEachComponent<Graphic>([](Graphic* graphic) { graphics.push_back(graphic); });
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->enabled() && Hits(**it, screenPoint, groupsBlockRaycasts)) return *it;
    }
    return nullptr;
}

}  // namespace engine
