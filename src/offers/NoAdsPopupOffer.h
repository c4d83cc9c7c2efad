#pragma once
// The offer to buy the ads away, after interstitials the player sat through: due at the
// NoAdsPopupOfferInitialAdCountRequired-th one of the run, then every
// NoAdsPopupOfferRepeatAdCountRequired more (3, 8, 13 … with the defaults; only once when the
// repeat is 0). Only interstitials watched to the end count, and only while the offer is
// switched on, the product is not owned yet and the store knows it (its price is shown).
//
// Its panel does the buying; closing as claimed asks nothing more of the store, so one tap
// makes one purchase request.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "offers/PopupOfferBase.h"

#include <string>

namespace VantorGames::Marketing::Ads {
class AdsManager;
}

class NoAdsPopupOffer : public PopupOfferBase {
public:
    // Starts counting the ads manager's completed interstitials.
    NoAdsPopupOffer(::GameplayController* gameplayController, PopupOfferController* popupOffersController);
    ~NoAdsPopupOffer() override;

    std::string_view Key() const override { return "NoAdsOffer"; }
    bool CanBeMissed() const override { return false; }

    // The store's localised price of the product, taken when the offer became due.
    const std::string& LocalPriceText() const { return _localPriceText; }
    int ShownInterstitialCountInSession() const { return _shownInterstitialCountInSession; }

    // Whether the n-th counted interstitial makes the offer due.
    static bool IsDueAtInterstitialCount(int count, int initialCountRequired, int repeatCountRequired);

protected:
    void OnUnload() override;
    bool CheckIfOfferMissed() override { return false; }
    void OnLevelPrepared(int, int) override {}
    void OnLevelFinished(int, int, bool) override {}
    void OnUpdate() override {}
    void OnOfferIsShown() override {}
    void OnOfferClosed(bool) override {}

private:
    void AdsManager_OnInterstitialShowCompleted(bool successfulWatch);

    engine::Ref<VantorGames::Marketing::Ads::AdsManager> _adsManager;
    engine::EventToken _interstitialCompletedToken = 0;
    std::string _localPriceText;
    int _shownInterstitialCountInSession = 0;
};
