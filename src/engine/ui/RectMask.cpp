/*
 * Computes a mask's screen-aligned bounds from its world corners, and intersects the bounds of the
 * enabled masks found on an object and its ancestors.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace engine {

void RectMask::Awake() { RectTransform::Of(gameObject()); }

UiRect RectMask::ScreenRect() const {
    const auto corners = RectTransform::Of(gameObject()).GetWorldCorners();
    // Seeded from a corner, since starting at zero would stretch the bounds to the screen origin.
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

std::optional<UiRect> RectMask::ClipFor(const GameObject& object) {
    std::optional<UiRect> clip;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const UiRect rect = mask->ScreenRect();
        // Starting with no value keeps "no mask" distinct from masks whose overlap is empty.
        clip = clip ? clip->Intersect(rect) : rect;
    }
    return clip;
}

}  // namespace engine
