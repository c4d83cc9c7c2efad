/*
 * Keeps the no-ads button in step with the purchase state. Clicks, purchase results and status
 * changes all go through SetState, which turns a state into the canvas group's alpha,
 * interactability and raycast blocking. The button's object stays active even when hidden.
 */
#include "ui/NoAdsButton.h"

#include "engine/core/Log.h"
#include "marketing/MarketingManager.h"

using VantorGames::Marketing::MarketingManager;

void NoAdsButton::Initialize() {
    if (engine::Button* target = button.get()) target->onClick.Subscribe(*this, [this] { Button_OnClick(); });
    // Hidden is the fallback when there is no purchase service; the lines below replace it once
    // the service answers.
    SetState(State::Hidden);
    if (auto* purchase = MarketingManager::InAppPurchase()) {
        SetState(purchase->IsNoAdsPurchased() ? State::Hidden : State::Available);
        purchase->OnNoAdsPurchaseStatusChanged.Subscribe(
            *this, [this](bool isPurchased) { InAppPurchaseManager_OnNoAdsPurchaseStatusChanged(isPurchased); });
    }
    _isInitialized = true;
}

void NoAdsButton::SetState(State state) {
    if (state == _currentState) return;
    engine::CanvasGroup* group = canvasGroup.get();
    switch (state) {
        case State::Available:
            if (group) {
                group->SetAlpha(1);
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
            break;
        case State::Waiting:
            if (group) {
                group->SetAlpha(1);
                group->SetInteractable(false);
                // Still blocks raycasts while not interactable, so a tap on the waiting button
                // does not fall through to what lies behind it.
                group->SetBlocksRaycasts(true);
            }
            break;
        case State::Hidden:
            if (group) {
                group->SetAlpha(0);
                group->SetInteractable(false);
                group->SetBlocksRaycasts(false);
            }
            break;
        // Returns without storing, so the button cannot go back to None.
        case State::None: return;
    }
    _currentState = state;
}

void NoAdsButton::Button_OnClick() {
    // Set before the request, because a result delivered during the call would otherwise be
    // overwritten by Waiting.
    SetState(State::Waiting);
    if (auto* purchase = MarketingManager::InAppPurchase()) {
        // The result may arrive after the button is gone, so the callback checks a reference
        // instead of capturing `this`.
        purchase->TryPurchaseNoAds([self = engine::Ref<NoAdsButton>(this)](bool success) {
            if (NoAdsButton* target = self.get()) target->SetState(success ? State::Hidden : State::Available);
        });
    } else {
        SetState(State::Available);
    }
    OnClick.Raise();
}

void NoAdsButton::InAppPurchaseManager_OnNoAdsPurchaseStatusChanged(bool isPurchased) {
    engine::Log::Debug("No ads purchase status changed as {}. Updating button state.", isPurchased);
    SetState(isPurchased ? State::Hidden : State::Available);
}

void NoAdsButton::Describe(engine::TypeDescriptor<NoAdsButton>& d) {
    d.Field("button", &NoAdsButton::button);
    d.Field("canvasGroup", &NoAdsButton::canvasGroup);
}
