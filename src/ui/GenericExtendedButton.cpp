/*
 * Runs the toolkit's state transition and the press scaling side by side, and switches an optional
 * cover image from the same state changes.
 */
#include "ui/GenericExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void GenericExtendedButton::Awake() {
    engine::Button::Awake();
    _pressScale.Remember(transform());
    ShowDeactiveImage(false);
}

void GenericExtendedButton::Update() {
    engine::Button::Update();
    _pressScale.Update(engine::Time::unscaledDeltaTime(), transform());
}

void GenericExtendedButton::DoStateTransition(SelectionState state, bool instant) {
    // Without the base call the authored tint or sprite change would be lost.
    engine::Button::DoStateTransition(state, instant);
    _pressScale.SetPressed(state == SelectionState::Pressed, instant, transform());
    // Set on every transition, so leaving Disabled hides the image again.
    ShowDeactiveImage(state == SelectionState::Disabled);
}

void GenericExtendedButton::ShowDeactiveImage(bool shown) {
    if (engine::Image* image = deactiveImage.get()) image->gameObject().SetActive(shown);
}

void GenericExtendedButton::Describe(engine::TypeDescriptor<GenericExtendedButton>& d) {
    d.Base<engine::Button>();
    d.Field("deactiveImage", &GenericExtendedButton::deactiveImage);
}
