#pragma once
// The game's on/off switch: a toolkit toggle that shrinks while pressed like GenericButton and
// shows its value with its image's sprite as well — the sprite it was authored with while on,
// `uncheckedGraphicSprite` while off, and the toolkit's disabled sprite, when one is set, while
// it cannot be used. Without an unchecked sprite the image keeps its sprite.

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Toggle.h"
#include "ui/PressScaleAnimation.h"

namespace engine {
struct Sprite;
}

class ImageToggle : public engine::Toggle {
public:
    static constexpr float PressScaleFactor = PressScaleAnimation::PressScaleFactor;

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

    const engine::Sprite* _originalGraphicSprite = nullptr;
    const engine::Sprite* _uncheckedGraphicSprite = nullptr;
    bool _hasOriginalSprite = false;
    PressScaleAnimation _pressScale;
};
