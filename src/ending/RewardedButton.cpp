/*
 * Keeps a button, its label, its disabled images and its shine in step with two conditions: an
 * advertisement is ready and the owner has activated the button. The ads event, both setters and
 * OnEnable all lead to RefreshButtonState, which works everything out again from the current
 * state. Nothing is refreshed until Initialize has run and the normal label is not empty.
 */
#include "ending/RewardedButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "marketing/MarketingManager.h"
#include "ui/UGUIShineEffect.h"

void RewardedButton::Describe(engine::TypeDescriptor<RewardedButton>& d) {
    d.Field("disabledImages", &RewardedButton::disabledImages);
    d.Field("buttonText", &RewardedButton::buttonText);
    d.Field("shinnyEffect", &RewardedButton::shinnyEffect);
}

engine::Button* RewardedButton::Button() {
    if (!_button) _button.Reset(GetComponent<engine::Button>());
    return _button.get();
}

bool RewardedButton::IsRewardedAdReady() {
    const auto* ads = VantorGames::Marketing::MarketingManager::Ads();
    return ads && ads->CanShowRewardedAd();
}

bool RewardedButton::IsUsable() const { return _isActive && IsRewardedAdReady(); }

void RewardedButton::Initialize() {
    // Saved before the first refresh, which may overwrite the label with the not-ready text.
    if (engine::Text* label = buttonText.get()) _origButtonText = label->text();
    _adsNotReadyText = AdsNotReadyText;
    if (auto* ads = VantorGames::Marketing::MarketingManager::Ads()) {
        // The reported flag is ignored, since the refresh asks the ads manager itself.
        ads->OnRewardedReadyStateChanged.Subscribe(*this, [this](bool) { RefreshButtonState(); });
    }
    _isInitialized = true;
    RefreshButtonState();
    if (UGUIShineEffect* shine = shinnyEffect.get()) shine->Initialize();
}

void RewardedButton::SetActiveState(bool isActive) {
    _isActive = isActive;
    RefreshButtonState();
}

void RewardedButton::SetButtonText(std::string text) {
    _origButtonText = std::move(text);
    RefreshButtonState();
}

void RewardedButton::RefreshButtonState() {
    // OnEnable or a setter may come before Initialize; the values they leave are picked up by its
    // refresh.
    if (!_isInitialized || _origButtonText.empty()) return;
    const bool ready = IsRewardedAdReady();
    const bool usable = ready && _isActive;
    if (engine::Button* button = Button()) button->SetInteractable(usable);
    for (const auto& ref : disabledImages) {
        if (engine::Image* image = ref.get()) image->gameObject().SetActive(!usable);
    }
    // Depends on readiness alone: a button its owner has switched off keeps its normal text while
    // an advertisement is ready.
    if (engine::Text* label = buttonText.get()) label->SetText(ready ? _origButtonText : _adsNotReadyText);
    if (UGUIShineEffect* shine = shinnyEffect.get()) {
        if (usable) {
            shine->StartShine();
        } else {
            shine->StopShine();
        }
    }
}

void RewardedButton::OnEnable() { RefreshButtonState(); }

void RewardedButton::OnDestroy() {
    // The subscription is made in Initialize, so without it there is nothing to remove.
    if (!_isInitialized) return;
    if (auto* ads = VantorGames::Marketing::MarketingManager::Ads()) ads->OnRewardedReadyStateChanged.Unsubscribe(*this);
}
