/*
 * Derives one SelectionState from the interactable checks and the pressed and hovered flags, and
 * shows it on the target graphic. Pointer handlers change the flags and call RefreshState, which
 * passes a new state to DoStateTransition. Update calls it too, which picks up changes that bring
 * no event, such as SetInteractable or a canvas group. For a tint, DoStateTransition sets up the
 * fade and Update advances it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return _interactable && isActiveAndEnabled() && GroupsAllowInteraction(); }

bool Selectable::GroupsAllowInteraction() const {
    // Both counters are read before the query, so a change made while it runs still shows as a
    // difference next time.
    const std::uint64_t changes = CanvasGroup::InteractionChanges();
    const std::uint64_t version = transform().version();
    if (changes != _groupChangesSeen || version != _versionSeen) {
        _groupsAllow = CanvasGroup::Interactable(gameObject());
        _groupChangesSeen = changes;
        _versionSeen = version;
    }
    return _groupsAllow;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(_targetGraphic.get()); }

// Forced, because OnDisable shows Normal without updating _state: the stored state could match
// while the graphic does not.
void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // A control switched off in mid-press could otherwise come back pressed, since OnEnable
    // evaluates these flags again.
    _pressed = false;
    _hovered = false;
    // Leave the graphic as it looks when idle.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    RefreshState(false);
    if (_transition != Transition::ColorTint || _tintElapsed >= _colors.fadeDuration) return;
    Graphic* graphic = _targetGraphic.get();
    if (!graphic) return;
    _tintElapsed += Time::unscaledDeltaTime();
    // Clamped so that the last step lands on the target: with a duration of 0.1, going from 0.08
    // to 0.11 gives 1, and the check above ends the fade from the next frame on.
    const float t = _colors.fadeDuration > 0 ? std::min(_tintElapsed / _colors.fadeDuration, 1.0f) : 1.0f;
    graphic->SetTint(Color::Lerp(_tintFrom, _tintTo, t));
}

Selectable::SelectionState Selectable::EvaluateState() const {
    // The order is the precedence: an unusable control shows Disabled even while held. Sliding off
    // a held control shows Normal, and sliding back shows Pressed again until the pointer is
    // released.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = EvaluateState();
    // Without this, the call from Update would restart the fade every frame and it would never
    // finish.
    if (state == _state && !instant) return;
    _state = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = _targetGraphic.get();
    if (!graphic) return;
    if (_transition == Transition::ColorTint) {
        Color target = _colors.normal;
        if (state == SelectionState::Highlighted) target = _colors.highlighted;
        if (state == SelectionState::Pressed) target = _colors.pressed;
        if (state == SelectionState::Disabled) target = _colors.disabled;
        target = {target.r * _colors.colorMultiplier, target.g * _colors.colorMultiplier,
                  target.b * _colors.colorMultiplier, target.a * _colors.colorMultiplier};
        // Starts from the tint shown now rather than the old state's colour, so a fade interrupted
        // halfway goes on without a jump.
        _tintFrom = graphic->tint();
        _tintTo = target;
        _tintElapsed = 0;
        if (instant || _colors.fadeDuration <= 0) {
            graphic->SetTint(target);
            // Marks the fade as finished; otherwise Update would replay it from _tintFrom.
            _tintElapsed = _colors.fadeDuration;
        }
    } else if (_transition == Transition::SpriteSwap) {
        if (Image* target = image()) {
            // Normal has no sprite of its own and passes null, as does a state whose sprite was
            // not set.
            const Sprite* sprite = nullptr;
            if (state == SelectionState::Highlighted) sprite = _spriteState.highlighted;
            if (state == SelectionState::Pressed) sprite = _spriteState.pressed;
            if (state == SelectionState::Disabled) sprite = _spriteState.disabled;
            target->SetOverrideSprite(sprite);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    _pressed = true;
    // IsPressed needs both flags, so a press that arrives without an enter before it still shows.
    _hovered = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    // Cleared without asking IsInteractable, so a control that became unusable during the press
    // does not stay pressed.
    _pressed = false;
    RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    _hovered = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    _hovered = false;
    RefreshState(false);
}

void DescribeEnum(EnumDescriptor<Selectable::Transition>& d) {
    d.Value("None", Selectable::Transition::None)
        .Value("ColorTint", Selectable::Transition::ColorTint)
        .Value("SpriteSwap", Selectable::Transition::SpriteSwap);
}

void Selectable::Describe(TypeDescriptor<Selectable>& d) {
    d.Field("interactable", &Selectable::_interactable);
    d.Field("targetGraphic", &Selectable::_targetGraphic);
    d.Field("transition", &Selectable::_transition);
}

}  // namespace engine
