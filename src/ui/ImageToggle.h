#pragma once
// The game's on/off switch: a toolkit toggle that shrinks while pressed like GenericButton and
// shows its value with its image's sprite as well — the sprite it was authored with while on,
// `uncheckedGraphicSprite` while off, and the toolkit's disabled sprite, when one is set, while
// it cannot be used. Without an unchecked sprite the image keeps its sprite.
//
// A switch also reads by shape, not by colour alone: an optional knob slides to the right end
// while on and to the left end while off (easing there, at once on the first frame), and an
// optional label says "ON" or "OFF" on the side the knob left free.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Toggle.h"
#include "ui/PressScaleAnimation.h"

namespace engine {
class RectTransform;
class Text;
struct Sprite;
}

class ImageToggle : public engine::Toggle {
public:
    static constexpr float PressScaleFactor = PressScaleAnimation::PressScaleFactor;
    // How fast the knob eases to its end, per second of real time.
    static constexpr float KnobFollowSpeed = 18.0f;

    // Authored; both may be absent. The knob and the label sit on the switch's middle line,
    // `knobTravel` reference pixels either side of its centre.
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Text> stateLabel;
    float knobTravel = 60.0f;

    // Where the knob rests for the current value (x of its anchored position).
    float KnobTargetX() const { return isOn() ? knobTravel : -knobTravel; }

    const engine::Sprite* uncheckedGraphicSprite() const { return _uncheckedGraphicSprite; }
    void SetUncheckedGraphicSprite(const engine::Sprite* sprite);
    // The sprite shown while on.
    const engine::Sprite* checkedGraphicSprite() const { return _originalGraphicSprite; }

    float CurrentScaleFactor() const { return _pressScale.CurrentScaleFactor(); }

    void Awake() override;
    void Update() override;

    // Authored: the toggle's fields and the unchecked sprite by its atlas name.
    static void Describe(engine::TypeDescriptor<ImageToggle>& d);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void RefreshGraphic() override;

private:
    void RefreshSprite();
    void RefreshStateLabel();
    void MoveKnob(float deltaTime);

    const engine::Sprite* _originalGraphicSprite = nullptr;
    const engine::Sprite* _uncheckedGraphicSprite = nullptr;
    bool _hasOriginalSprite = false;
    PressScaleAnimation _pressScale;
    bool _knobPlaced = false;
};
