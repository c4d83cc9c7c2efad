/*
 * Takes a full-screen panel through show and close, with _isShown guarding both ends. Showing
 * stops the time scale and raises OnShown; the close button, once Initialize has wired it, sets
 * the scale to 1 and raises OnClosed.
 */
#include "marketing/ads/InterstitialDummyPanel.h"

#include "engine/core/Time.h"

namespace VantorGames::Marketing::Ads {

void InterstitialDummyPanel::Initialize() {
    if (engine::Button* button = closeButton.get()) button->onClick.Subscribe(*this, [this] { CloseButton_OnClick(); });
    _isInitialized = true;
}

void InterstitialDummyPanel::SetVisibility(bool isVisible) {
    // Set even without a canvas group, so the guards in ShowPanel and CloseButton_OnClick still
    // work.
    _isShown = isVisible;
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(isVisible ? 1.0f : 0.0f);
        group->SetInteractable(isVisible);
        group->SetBlocksRaycasts(isVisible);
    }
}

void InterstitialDummyPanel::ShowPanel() {
    if (_isShown) return;
    engine::Time::SetTimeScale(0);
    SetVisibility(true);
    OnShown.Raise();
}

void InterstitialDummyPanel::CloseButton_OnClick() {
    // A tap that arrives as the panel goes is not a second close.
    if (!_isShown) return;
    engine::Time::SetTimeScale(1);
    // Hidden before OnClosed is raised, so a listener that calls ShowPanel again is not turned
    // away by _isShown.
    SetVisibility(false);
    OnClosed.Raise();
}

void InterstitialDummyPanel::Describe(engine::TypeDescriptor<InterstitialDummyPanel>& d) {
    d.Field("canvasGroup", &InterstitialDummyPanel::canvasGroup);
    d.Field("closeButton", &InterstitialDummyPanel::closeButton);
}

}  // namespace VantorGames::Marketing::Ads
