/*
 * Decides whether a text is shown and where it starts and ends, then hands it to an item taken
 * from a pool or made from a template. The active flag of an item is the whole bookkeeping: active
 * means running, inactive means free, so nothing has to be handed back to the pool. While stacking
 * is on, LateUpdate gathers the running world texts anew each frame and spaces them from the
 * bottom up.
 */
#include "ui/FadingNotificationCreator.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameContent.h"
#include "ui/FadingNotificationItemBase.h"
#include "ui/FadingNotificationItemWorld.h"
#include "ui/UIUtilities.h"

#include <algorithm>
#include <utility>

void FadingNotificationCreator::Describe(engine::TypeDescriptor<FadingNotificationCreator>& d) {
    d.Field("canvas", &FadingNotificationCreator::canvas);
    d.Field("canvasItemContainer", &FadingNotificationCreator::canvasItemContainer);
    d.Field("hoverDistance", &FadingNotificationCreator::hoverDistance);
    d.Field("hoverDistanceUI", &FadingNotificationCreator::hoverDistanceUI);
    d.Field("fadingNotificationItems", &FadingNotificationCreator::fadingNotificationItems).TemplateName<FadingNotificationItemBase>();
    d.Field("MinNotificationInterval", &FadingNotificationCreator::MinNotificationInterval).Range(0, 10);
    d.Field("stackSpacing", &FadingNotificationCreator::stackSpacing).Range(0, 100);
    d.Field("stackRadius", &FadingNotificationCreator::stackRadius).Range(0, 100);
}

// Forgets the pooled items without destroying them, and what was learnt about the templates. The
// last time is set one interval back so that a request at time 0 passes: with 0.1, 0 - (-0.1) is
// not below the interval.
void FadingNotificationCreator::Initialize() {
    _fadingNotificationItemsPool.clear();
    _templateSpaces.assign(fadingNotificationItems.size(), -1);
    _camera.Reset(engine::Camera::Main());
    _lastNotificationTime = -MinNotificationInterval;
    _isInitialized = true;
}

const engine::TemplateLibrary* FadingNotificationCreator::Templates() const {
    if (templateLibrary) return templateLibrary;
    const GameContent* content = GameContent::Active();
    return content ? &content->Templates() : nullptr;
}

// Each way out that shows nothing runs onComplete at once; otherwise the item takes it over.
// Callers can thus hang game logic on the completion even when the text is dropped.
void FadingNotificationCreator::ShowNotification(const std::string& notificationText, const glm::vec3& position,
                                                 const glm::vec3& direction, CreationSpace space, bool forceShow,
                                                 std::function<void()> onComplete) {
    const float now = static_cast<float>(engine::Time::time());
    if (!forceShow && now - _lastNotificationTime < MinNotificationInterval) {
        if (onComplete) onComplete();
        return;
    }
    glm::vec3 from = position;
    // One pass is enough because the stack is sorted lowest first. With a spacing of 1, live texts
    // at 0 and 0.5 and a new one at 0, the first lifts it to 1 and the second, still closer than
    // 1, to 1.5. The end point is computed afterwards, so the whole path moves up with the start.
    if (space == CreationSpace::World && stackSpacing > 0.0f) {
        GatherStack(&from);
        for (const FadingNotificationItemWorld* live : _stack) {
            const float y = live->transform().position().y;
            if (y > from.y - stackSpacing && y < from.y + stackSpacing) from.y = y + stackSpacing;
        }
    }
    glm::vec3 to = from + direction * hoverDistance;
    if (space == CreationSpace::UI) {
        // The camera may have been made after Initialize (the level builds it).
        if (!_camera) _camera.Reset(engine::Camera::Main());
        engine::RectTransform* container = canvasItemContainer.get();
        if (!_camera || !container) {
            engine::Log::Warning("A screen notification needs a camera and a canvas container; \"{}\" not shown",
                                 notificationText);
            if (onComplete) onComplete();
            return;
        }
        const glm::vec2 screen(_camera->WorldToScreenPoint(position));
        const glm::vec2 screenTo = screen + glm::vec2(direction) * hoverDistanceUI;
        from = glm::vec3(UIUtilities::CalculateAnchoredPosition(*container, screen, glm::vec2(0.0f)), 0.0f);
        to = glm::vec3(UIUtilities::CalculateAnchoredPosition(*container, screenTo, glm::vec2(from)), 0.0f);
    }
    FadingNotificationItemBase* item = GetFadingNotificationItem(space);
    if (!item) {
        if (onComplete) onComplete();
        return;
    }
    item->StartNotification(from, to, notificationText, std::move(onComplete));
    // Only a text really shown restarts the interval, forced ones included; dropped requests do
    // not push it further out.
    _lastNotificationTime = now;
}

// Each text is compared with all those sorted below it, whose positions are read again after their
// own RaiseTo. With a spacing of 1 and near texts at 0, 0.4 and 0.9, the second needs 1 and the
// third, once the second stands there, 2.
void FadingNotificationCreator::LateUpdate() {
    if (!(stackSpacing > 0.0f)) return;
    GatherStack(nullptr);
    // In the order they stood in at the start of the frame, each above the near ones below it.
    for (std::size_t i = 1; i < _stack.size(); ++i) {
        const glm::vec3 upper = _stack[i]->transform().position();
        float lowest = upper.y;
        for (std::size_t j = 0; j < i; ++j) {
            const glm::vec3 lower = _stack[j]->transform().position();
            if (Near(lower, upper)) lowest = std::max(lowest, lower.y + stackSpacing);
        }
        _stack[i]->RaiseTo(lowest);
    }
}

// The cast drops screen items and empty references alike. The stable sort keeps texts of equal
// height in pool order, so the same one stays below from frame to frame.
void FadingNotificationCreator::GatherStack(const glm::vec3* position) {
    _stack.clear();
    for (const auto& ref : _fadingNotificationItemsPool) {
        auto* item = dynamic_cast<FadingNotificationItemWorld*>(ref.get());
        if (!item || !item->IsAlive()) continue;
        if (position && !Near(item->transform().position(), *position)) continue;
        _stack.push_back(item);
    }
    std::stable_sort(_stack.begin(), _stack.end(), [](const auto* a, const auto* b) {
        return a->transform().position().y < b->transform().position().y;
    });
}

// Compares squares to spare the root, and height plays no part. The limit itself is outside: with
// a radius of 5, an offset of (3, 4) gives 25 < 25 and is not near. A radius of 0 therefore means
// that nothing stacks.
bool FadingNotificationCreator::Near(const glm::vec3& a, const glm::vec3& b) const {
    const glm::vec2 across(a.x - b.x, a.z - b.z);
    return glm::dot(across, across) < stackRadius * stackRadius;
}

// Being inactive, the items count as free again. An unused completion stays in its item until the
// next StartNotification overwrites it.
void FadingNotificationCreator::CollectAllAliveFadingNotificationItems() {
    for (const auto& ref : _fadingNotificationItemsPool) {
        if (FadingNotificationItemBase* item = ref.get(); item && item->IsAlive()) item->gameObject().SetActive(false);
    }
}

FadingNotificationItemBase* FadingNotificationCreator::GetFadingNotificationItem(CreationSpace space) {
    FadingNotificationItemBase* item = nullptr;
    if (TryGetNotificationItemFromPool(space, item)) {
        item->gameObject().SetActive(true);
        return item;
    }
    return CreateFadingNotificationItem(space);
}

bool FadingNotificationCreator::TryGetNotificationItemFromPool(CreationSpace space,
                                                               FadingNotificationItemBase*& item) const {
    for (const auto& ref : _fadingNotificationItemsPool) {
        FadingNotificationItemBase* candidate = ref.get();
        if (candidate && candidate->Space() == space && !candidate->IsAlive()) {
            item = candidate;
            return true;
        }
    }
    item = nullptr;
    return false;
}

// Tries the templates in order, skipping those known to be of the other space. If a UI template
// stands before a World one, the first World request makes an item of both, pools both and
// switches the UI one off.
FadingNotificationItemBase* FadingNotificationCreator::CreateFadingNotificationItem(CreationSpace space) {
    const engine::TemplateLibrary* templates = Templates();
    if (!templates) return nullptr;
    if (_templateSpaces.size() != fadingNotificationItems.size()) _templateSpaces.assign(fadingNotificationItems.size(), -1);
    for (std::size_t i = 0; i < fadingNotificationItems.size(); ++i) {
        if (_templateSpaces[i] >= 0 && _templateSpaces[i] != static_cast<int>(space)) continue;
        engine::GameObject* created = templates->Instantiate(fadingNotificationItems[i], scene(), &transform());
        auto* item = created ? created->GetComponent<FadingNotificationItemBase>() : nullptr;
        if (!item) {
            // The template's space stays unknown here, so the next request that gets this far
            // tries it again.
            if (created) scene().Destroy(*created);
            engine::Log::Error("Notification template \"{}\" has no notification item", fadingNotificationItems[i]);
            continue;
        }
        // A template's space is learnt from its first instance; an instance of the other
        // space is kept, idle, for the next request of that space.
        _templateSpaces[i] = static_cast<int>(item->Space());
        if (item->Space() == CreationSpace::UI) {
            if (engine::RectTransform* container = canvasItemContainer.get()) {
                created->transform().SetParent(&container->transform(), false);
            }
        }
        _fadingNotificationItemsPool.emplace_back(item);
        if (item->Space() == space) return item;
        created->SetActive(false);
    }
    engine::Log::Warning("No notification template for the {} space", space == CreationSpace::UI ? "UI" : "World");
    return nullptr;
}
