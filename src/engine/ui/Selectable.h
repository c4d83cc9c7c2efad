#pragma once
// Base of the controls the pointer operates (buttons, toggles). It tracks whether the control
// is pressed or hovered and shows its state on a target graphic: by tinting it (ColorTint, the
// tint fading over `fadeDuration` of real time) or by swapping the image's sprite (SpriteSwap).
// A control is usable when its own `interactable` flag and every canvas group above it allow
// it. Derived controls that animate their state themselves override DoStateTransition.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <cstdint>

namespace engine {

class Image;
template <typename T>
class TypeDescriptor;
struct Sprite;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    struct SpriteState {
        const Sprite* highlighted = nullptr;
        const Sprite* pressed = nullptr;
        const Sprite* disabled = nullptr;
    };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Its own flag, its object active and enabled, and every canvas group above it allowing it.
    bool IsInteractable() const;

    // Defaults to the graphic on the same object.
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic.Reset(graphic); }
    // The target graphic when it is an image.
    Image* image() const;

    Transition transition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    const SpriteState& spriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state) { _spriteState = state; }

    SelectionState currentSelectionState() const { return _state; }
    bool IsPressed() const { return _pressed && _hovered; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Authored: interactable, the target graphic and the transition (colours and sprites keep
    // their defaults).
    static void Describe(TypeDescriptor<Selectable>& d);

protected:
    // Shows `state`; `instant` skips the fade (used when the control is switched on).
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    // CanvasGroup::Interactable for this object, asked again only when some group changed its
    // say or the object moved in the tree (its transform's version): every control asks every
    // frame, and walking up through the groups was most of an idle control's frame.
    bool GroupsAllowInteraction() const;
    SelectionState EvaluateState() const;
    void RefreshState(bool instant);

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    SelectionState _state = SelectionState::Normal;
    bool _pressed = false;
    bool _hovered = false;
    // The tint fade in progress.
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    float _tintElapsed = 0;
    mutable bool _groupsAllow = true;
    mutable std::uint64_t _groupChangesSeen = 0;  // 0: not asked yet
    mutable std::uint64_t _versionSeen = 0;
};

}  // namespace engine
