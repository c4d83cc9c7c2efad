/*
 * Works out how the groups on an object and its ancestors combine. Resolve and Interactable climb
 * from the object towards the root on each call and end at an object whose enabled group ignores
 * its parents. Enabled groups also stand in a list shared by all scenes, which answers
 * AnyIgnoresParentGroups without a search of the scene. A shared counter moves when a group is
 * switched on or off or one of its interaction flags changes, which tells callers that a kept
 * answer is out of date.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeDescriptor.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Every enabled group of every scene; the flags are read live, so a flag set on a group after
// it was enabled still counts.
std::vector<const CanvasGroup*>& EnabledGroups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}

// Starts at 1, so a caller whose remembered count begins at 0 sees a difference the first time.
std::uint64_t interactionChanges = 1;
}  // namespace

std::uint64_t CanvasGroup::InteractionChanges() { return interactionChanges; }

void CanvasGroup::OnEnable() {
    EnabledGroups().push_back(this);
    ++interactionChanges;
}

void CanvasGroup::OnDisable() {
    std::erase(EnabledGroups(), this);
    ++interactionChanges;
}

void CanvasGroup::SetInteractable(bool value) {
    // An unchanged value must not move the counter, or kept answers would be worked out again for
    // nothing.
    if (_interactable == value) return;
    _interactable = value;
    ++interactionChanges;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (_ignoreParentGroups == value) return;
    _ignoreParentGroups = value;
    ++interactionChanges;
}

bool CanvasGroup::AnyIgnoresParentGroups(const Scene& scene) {
    return std::any_of(EnabledGroups().begin(), EnabledGroups().end(), [&](const CanvasGroup* group) {
        return group->_ignoreParentGroups && &group->scene() == &scene;
    });
}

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
            // The group that ignores its parents still counts itself, as do the others on the same
            // object; the climb ends only after them. Alphas of 0.5 and 0.8 met on the way give
            // 0.4.
            stop = stop || group->_ignoreParentGroups;
        });
        if (stop) break;
    }
    return state;
}

bool CanvasGroup::Interactable(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool forbids = false;
        bool stop = false;
        t->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup* group) {
            if (!group->enabled()) return;
            forbids = forbids || !group->_interactable;
            stop = stop || group->_ignoreParentGroups;
        });
        // Tested before stop, because a group that ignores its parents can itself forbid
        // interaction.
        if (forbids) return false;
        if (stop) break;
    }
    return true;
}

void CanvasGroup::Describe(TypeDescriptor<CanvasGroup>& d) {
    d.Field("alpha", &CanvasGroup::_alpha).Range(0, 1);
    // Through the setters: a template's override may set them on a group already switched on.
    d.Property("interactable", &CanvasGroup::interactable, [](CanvasGroup& g, bool value) { g.SetInteractable(value); });
    // A plain field will do here: this flag plays no part in Interactable, so the counter need not
    // move.
    d.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    d.Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
               [](CanvasGroup& g, bool value) { g.SetIgnoreParentGroups(value); });
}

}  // namespace engine
