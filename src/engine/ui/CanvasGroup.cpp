#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeDescriptor.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        // Asked every frame for every button and pointer target: no list is copied for it.
        t->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
            if (!group->enabled()) return;
            state.alpha *= group->_alpha;
            state.interactable = state.interactable && group->_interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->_blocksRaycasts;
            stop = stop || group->_ignoreParentGroups;
        });
        if (stop) break;
    }
    return state;
}

void CanvasGroup::Describe(TypeDescriptor<CanvasGroup>& d) {
    d.Field("alpha", &CanvasGroup::_alpha).Range(0, 1);
    d.Field("interactable", &CanvasGroup::_interactable);
    d.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    d.Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

}  // namespace engine
