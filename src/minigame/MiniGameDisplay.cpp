/*
 * Runs one authored button through two separate switches: its object's active state, which decides
 * whether it is there at all, and its interactable state. Initialize turns both off and forwards
 * clicks to OnPlayButtonClick, so the owner has to show the button and enable it as two steps.
 */
#include "minigame/MiniGameDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace {

// Dark grey over the button's colour: a button nobody mistakes for one that works.
constexpr engine::Color DisabledTint{0.42f, 0.44f, 0.5f, 1.0f};

}  // namespace

void MiniGameDisplay::Describe(engine::TypeDescriptor<MiniGameDisplay>& d) {
    d.Field("playButton", &MiniGameDisplay::playButton).Required();
}

void MiniGameDisplay::Initialize() {
    if (engine::Button* button = playButton.get()) {
        engine::Selectable::ColorBlock colors = button->colors();
        colors.disabled = DisabledTint;
        button->SetColors(colors);
        HidePlayButton();
        // Dropping earlier listeners first means a second Initialize still raises the event once
        // per click.
        button->onClick.Clear();
        button->onClick.Subscribe(*this, [this] { OnPlayButtonClick.Raise(); });
        SetPlayButtonActiveState(false);
    }
    _isInitialized = true;
}

void MiniGameDisplay::ShowPlayButton() {
    if (engine::Button* button = playButton.get()) button->gameObject().SetActive(true);
}

void MiniGameDisplay::HidePlayButton() {
    if (engine::Button* button = playButton.get()) button->gameObject().SetActive(false);
}

void MiniGameDisplay::SetPlayButtonActiveState(bool isActive) {
    engine::Button* button = playButton.get();
    if (!button) return;
    button->SetInteractable(isActive);
}

void MiniGameDisplay::OnDestroy() {
    // The click handler captures this component, so it has to come off a button that may live
    // longer.
    if (engine::Button* button = playButton.get()) button->onClick.Unsubscribe(*this);
    OnPlayButtonClick.Clear();
}
