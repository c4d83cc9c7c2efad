#pragma once
// The gate-limit offer's panel: it tells the limit now and the limit a claim gives ("from 20
// to 30" and "+30" with the default limits at the first step).

#include "engine/core/Ref.h"
#include "offers/PopupOfferPanelBase.h"

#include <string>

class MathGateLimitPopupOfferPanel : public PopupOfferPanelBase {
public:
    // Authored.
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> popupInfoText;

    std::string_view PopupOfferType() const override { return "MathGateLimitPopupOffer"; }

    // The two texts for the limit step `limitIndex` of the configuration's MathGateLimits.
    static std::string InfoText(int limitIndex);
    static std::string PopupInfoText(int limitIndex);

    static void Describe(engine::TypeDescriptor<MathGateLimitPopupOfferPanel>& d);

protected:
    void OnInitialize() override {}
    void OnPrepare() override;
    void OnShown() override {}
    void OnClosed(bool) override {}
};
