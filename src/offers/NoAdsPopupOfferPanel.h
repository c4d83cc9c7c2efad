#pragma once
// The no-ads offer's panel: a purchase button with the store's price. Once the store answers
// the purchase, whatever the answer, the offer counts as accepted and the panel closes. While
// the store works on it the purchase button is inert and the no-thanks button stays usable, so
// a purchase left pending never traps the player behind the panel; an answer that comes after
// the panel was closed changes nothing here (the store keeps the purchase).

#include "engine/core/Ref.h"
#include "offers/PopupOfferPanelBase.h"

class NoAdsPopupOffer;

namespace engine {
class Button;
}

class NoAdsPopupOfferPanel : public PopupOfferPanelBase {
public:
    // Authored.
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Text> purchaseButtonText;

    std::string_view PopupOfferType() const override { return "NoAdsPopupOffer"; }
    // The paired offer, null without one.
    ::NoAdsPopupOffer* NoAdsPopupOffer() const;

    void PurchaseButtonClicked();

    static void Describe(engine::TypeDescriptor<NoAdsPopupOfferPanel>& d);

protected:
    void OnInitialize() override;
    void OnPrepare() override {}
    void OnShown() override;
    void OnClosed(bool) override {}
};
