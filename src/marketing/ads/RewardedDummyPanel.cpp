/*
 * Shows a rewarded panel after a delay and reports how it was closed. ShowPanel only starts the
 * delay; ShowAfterDelay pauses the game and raises OnShown, and both buttons end in Close, which
 * differs only in the reward flag it passes on.
 */
#include "marketing/ads/RewardedDummyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace VantorGames::Marketing::Ads {

void RewardedDummyPanel::Initialize() {
    if (engine::Button* button = closeButton.get()) button->onClick.Subscribe(*this, [this] { Close(false); });
    if (engine::Button* button = getRewardButton.get()) button->onClick.Subscribe(*this, [this] { Close(true); });
    _isInitialized = true;
}

void RewardedDummyPanel::SetVisibility(bool isVisible) {
    _isShown = isVisible;
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(isVisible ? 1.0f : 0.0f);
        group->SetInteractable(isVisible);
        group->SetBlocksRaycasts(isVisible);
    }
}

void RewardedDummyPanel::ShowPanel() {
    if (_isDelayingShowPanel) return;
    _isDelayingShowPanel = true;
    // The time scale is left alone until the delay is over, since pausing here would stop the game
    // time it runs on. The lambda holds a bare this, hence the link to the panel's own game
    // object.
    engine::Tweens::DelayedCall(ShowDelay, [this] { ShowAfterDelay(); }).SetLink(gameObject());
}

void RewardedDummyPanel::ShowAfterDelay() {
    engine::Time::SetTimeScale(0);
    _isDelayingShowPanel = false;
    SetVisibility(true);
    OnShown.Raise();
}

void RewardedDummyPanel::Close(bool rewardEarned) {
    // Only the first of two taps in one frame (close and get reward) ends the ad.
    if (!_isShown) return;
    engine::Time::SetTimeScale(1);
    // Clears _isShown before the event, so a second tap handled during or after it finds the ad
    // already ended.
    SetVisibility(false);
    OnClosed.Raise(rewardEarned);
}

void RewardedDummyPanel::Describe(engine::TypeDescriptor<RewardedDummyPanel>& d) {
    d.Field("canvasGroup", &RewardedDummyPanel::canvasGroup);
    d.Field("closeButton", &RewardedDummyPanel::closeButton);
    d.Field("getRewardButton", &RewardedDummyPanel::getRewardButton);
}

}  // namespace VantorGames::Marketing::Ads
