/*
 * Turns the pointer's state into handler calls on UI objects, once per update. Update lays out the
 * canvases and raycasts, then goes through hover, press, drag and release in that order, sharing
 * one PointerEventData that is filled in along the way. The pressed and dragged objects and the
 * two flags carry a gesture from the press to the release, which clears them.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycaster.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

// Handlers are collected as Refs first: a handler may destroy or add components.
template <typename Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && !component->IsDestroying() && dynamic_cast<Handler*>(component.get())) {
            handlers.emplace_back(component.get());
        }
    }
    return handlers;
}

// An object whose only handler of this kind is disabled does not count, so the search goes on to
// its parent. A null start gives null.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (!HandlersOn<Handler>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

template <typename Handler, typename Call>
void Execute(GameObject* object, Call call) {
    if (!object) return;
    for (const Ref<Component>& ref : HandlersOn<Handler>(*object)) {
        Component* component = ref.get();
        // Tested again because an earlier handler in the list may have destroyed or disabled this
        // one.
        if (component && component->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(component));
    }
}

// The object comes first and its root last. Null gives an empty chain, so a pointer that leaves
// the UI exits the whole old chain.
std::vector<Ref<GameObject>> Chain(GameObject* object) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

// Raycasts afresh instead of reading hovered(), so it needs no earlier Update.
bool UiEventSystem::IsPointerOverUI(Scene* scene) {
    if (!scene) return false;
    UiLayout::Refresh(*scene);
    return UiRaycaster::Raycast(*scene, Input::PointerPosition()) != nullptr;
}

// Objects on both chains get no call: moving from C to D, both children of B, exits C and enters D
// but leaves B alone. Exits run from the deepest object up, enters from the outermost down.
void UiEventSystem::UpdateHover(GameObject* target, PointerEventData& data) {
    if (_hovered.get() == target) return;
    const auto oldChain = Chain(_hovered.get());
    const auto newChain = Chain(target);
    // Set before the handlers run, so hovered() already gives them the new target.
    _hovered.Reset(target);
    for (const Ref<GameObject>& object : oldChain) {
        if (object && !Contains(newChain, object)) {
            Execute<IPointerExitHandler>(object.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (*it && !Contains(oldChain, *it)) {
            Execute<IPointerEnterHandler>(it->get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

void UiEventSystem::Update() {
    const glm::vec2 position = Input::PointerPosition();
    // A pointer that neither moved nor changed state has nothing new to tell the UI; skipping
    // the layout and the raycast then keeps idle frames (and headless runs) cheap.
    if (_routedOnce && position == _lastPosition && !Input::GetPointerDown() && !Input::GetPointerUp()) return;
    // Lets the first update through even if the pointer rests at 0, 0, the initial _lastPosition.
    _routedOnce = true;
    UiLayout::Refresh(_scene);
    Graphic* hit = UiRaycaster::Raycast(_scene, position);
    GameObject* over = hit ? &hit->gameObject() : nullptr;

    PointerEventData data;
    data.position = position;
    data.delta = position - _lastPosition;
    data.pointerCurrentRaycast = over;
    _lastPosition = position;
    UpdateHover(over, data);

    if (Input::GetPointerDown()) {
        _pressPosition = position;
        data.pressPosition = position;
        // The jump from the last position to the press is not part of a drag.
        data.delta = {0, 0};
        GameObject* pressed = FindHandler<IPointerDownHandler>(over);
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // Without this fallback, an object that handles clicks but not downs would have no press
        // to match at the release.
        if (!pressed) pressed = FindHandler<IPointerClickHandler>(over);
        _pressed.Reset(pressed);
        _dragged.Reset(FindHandler<IDragHandler>(over));
        _dragging = false;
        _eligibleForClick = true;
    }
    data.pressPosition = _pressPosition;
    data.pointerPress = _pressed.get();

    if (Input::GetPointer() && _dragged) {
        // Measured from the press, not from the last frame, so slow movement adds up: at 4 pixels
        // a frame the drag begins on the third, at 12.
        if (!_dragging && glm::distance(position, _pressPosition) >= DragThreshold) {
            data.dragging = true;
            Execute<IBeginDragHandler>(_dragged.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            _dragging = true;
        }
        // The first OnDrag can follow OnBeginDrag in the same frame; a pointer held still sends
        // none.
        if (_dragging && data.delta != glm::vec2(0)) {
            // An object that is both pressed and dragged keeps its press, so it can still click at
            // the release.
            if (_pressed && _pressed != _dragged) {
                // The drag belongs to another object: the press ends here and will not click.
                Execute<IPointerUpHandler>(_pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                _eligibleForClick = false;
                _pressed.Reset();
                data.pointerPress = nullptr;
            }
            data.dragging = true;
            Execute<IDragHandler>(_dragged.get(), [&](IDragHandler& h) { h.OnDrag(data); });
        }
    }

    if (Input::GetPointerUp()) {
        data.dragging = _dragging;
        Execute<IPointerUpHandler>(_pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Searched from what is under the pointer now, so a release elsewhere finds another target
        // or none and makes no click.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(over);
        if (_pressed && _pressed.get() == clickTarget && _eligibleForClick) {
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (_dragging) Execute<IEndDragHandler>(_dragged.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        // Cleared last, since the up, click and end-drag calls above still read this state.
        _pressed.Reset();
        _dragged.Reset();
        _dragging = false;
        _eligibleForClick = false;
    }
}

}  // namespace engine
