/*
 * Runs the purchase from the button tap to the closing of the panel. OnInitialize wires the
 * button, and OnShown enables it and writes the price. A tap disables it and hands the store a
 * callback that closes the panel.
 */
#include "offers/NoAdsPopupOfferPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "marketing/MarketingManager.h"
#include "offers/NoAdsPopupOffer.h"

::NoAdsPopupOffer* NoAdsPopupOfferPanel::NoAdsPopupOffer() const {
    // Null when the panel has no offer or one of another class.
    return dynamic_cast<::NoAdsPopupOffer*>(PopupOffer());
}

void NoAdsPopupOfferPanel::OnInitialize() {
    if (engine::Button* button = purchaseButton.get())
        button->onClick.Subscribe(*this, [this] { PurchaseButtonClicked(); });
}

void NoAdsPopupOfferPanel::OnShown() {
    // An earlier tap leaves the button disabled, and nothing else here enables it again.
    if (engine::Button* button = purchaseButton.get()) button->SetInteractable(true);
    const ::NoAdsPopupOffer* offer = NoAdsPopupOffer();
    if (engine::Text* price = purchaseButtonText.get(); price && offer) price->SetText(offer->LocalPriceText());
}

void NoAdsPopupOfferPanel::PurchaseButtonClicked() {
    engine::Button* button = purchaseButton.get();
    if (!IsShown() || (button && !button->interactable())) return;
    if (button) button->SetInteractable(false);
    auto* purchases = VantorGames::Marketing::MarketingManager::InAppPurchase();
    if (!purchases) {
        ClosePopup(true, false);
        return;
    }
    // The answer can come after the panel is gone or has been opened again. The Ref is checked for
    // the first case, and the opening taken at the tap lets CloseForOpening tell the second.
    purchases->TryPurchaseNoAds([self = engine::Ref<NoAdsPopupOfferPanel>(this), opening = Opening()](bool) {
        if (NoAdsPopupOfferPanel* panel = self.get()) panel->CloseForOpening(opening, true);
    });
}

void NoAdsPopupOfferPanel::Describe(engine::TypeDescriptor<NoAdsPopupOfferPanel>& d) {
    d.Base<PopupOfferPanelBase>();
    d.Field("purchaseButton", &NoAdsPopupOfferPanel::purchaseButton);
    d.Field("purchaseButtonText", &NoAdsPopupOfferPanel::purchaseButtonText);
}
