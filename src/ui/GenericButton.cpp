/*
 * Forwards press states and unscaled frame time to a press-scale animation on the button's
 * transform, without running the base class's state transition.
 */
#include "ui/GenericButton.h"

#include "engine/core/Time.h"

void GenericButton::Awake() {
    engine::Button::Awake();
    _pressScale.Remember(transform());
}

void GenericButton::Update() {
    engine::Button::Update();
    _pressScale.Update(engine::Time::unscaledDeltaTime(), transform());
}

void GenericButton::DoStateTransition(SelectionState state, bool instant) {
    _pressScale.SetPressed(state == SelectionState::Pressed, instant, transform());
}
