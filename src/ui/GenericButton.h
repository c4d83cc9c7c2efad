#pragma once
// The game's button: a toolkit button that shrinks to 0.92 of its size while pressed and eases
// back when let go, instead of the toolkit's tint. The press animates in real time, so buttons
// answer while the game is paused (ads, the debug panel).

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Button.h"
#include "ui/PressScaleAnimation.h"

class GenericButton : public engine::Button {
public:
    static constexpr float PressScaleFactor = PressScaleAnimation::PressScaleFactor;

    float CurrentScaleFactor() const { return _pressScale.CurrentScaleFactor(); }

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeDescriptor<GenericButton>& d) { d.Base<engine::Button>(); }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    PressScaleAnimation _pressScale;
};
