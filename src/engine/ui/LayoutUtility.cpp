/*
 * Answers layout size questions by polling an object's components and merging what they say. Query
 * does the merging for the three size getters, which differ in the property they ask for. The
 * preferred size also folds in the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {

namespace {

template <typename Getter>
float Query(const GameObject& object, Getter get) {
    float value = 0;
    // Below 0 so that a component of priority 0 beats the default. Priority -1 ties with this
    // start and counts while nothing higher has answered; anything lower is ignored.
    int priority = -1;
    for (const auto& component : object.components()) {
        if (!component->enabled() || component->IsDestroying()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element) continue;
        const float candidate = get(*element);
        // A negative size means no opinion, and is skipped before its priority can silence a lower
        // component.
        if (candidate < 0) continue;
        const int candidatePriority = element->LayoutPriority();
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidatePriority == priority) {
            // Between equals the larger size wins, so 30 and 50 give 50 whatever the component
            // order.
            value = std::max(value, candidate);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const GameObject& object, int axis) {
    return Query(object, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const GameObject& object, int axis) {
    return std::max(GetMinSize(object, axis), Query(object, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const GameObject& object, int axis) {
    return Query(object, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::TakesPartInLayout(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const auto* element = object.GetComponent<LayoutElement>();
    // A disabled LayoutElement cannot take its object out of the layout.
    return !(element && element->enabled() && element->ignoreLayout());
}

}  // namespace engine
