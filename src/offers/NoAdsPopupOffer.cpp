/*
 * Counts interstitials watched to the end and asks for the popup when the count falls due. The
 * constructor subscribes to the ads manager, the handler checks each report, and OnUnload ends the
 * subscription. Without an ads manager at construction, nothing is counted.
 */
#include "offers/NoAdsPopupOffer.h"

#include "game/GameConfigs.h"
#include "marketing/MarketingManager.h"

namespace {

using VantorGames::Marketing::MarketingManager;

}  // namespace

NoAdsPopupOffer::NoAdsPopupOffer(::GameplayController* gameplayController, PopupOfferController* popupOffersController)
    : PopupOfferBase(gameplayController, popupOffersController) {
    auto* ads = MarketingManager::Ads();
    if (!ads) return;
    _adsManager.Reset(ads);
    _interstitialCompletedToken = ads->OnInterstitialShowCompleted.Subscribe(
        [this](bool success) { AdsManager_OnInterstitialShowCompleted(success); });
}

// The subscribed lambda holds a raw this, so the subscription must end before the object does.
NoAdsPopupOffer::~NoAdsPopupOffer() { OnUnload(); }

void NoAdsPopupOffer::OnUnload() {
    if (auto* ads = _adsManager.get(); ads && _interstitialCompletedToken != 0) {
        ads->OnInterstitialShowCompleted.Unsubscribe(_interstitialCompletedToken);
    }
    // Zeroing the token keeps a second call, such as Unload followed by the destructor, from
    // unsubscribing again.
    _interstitialCompletedToken = 0;
    _adsManager.Reset();
}

bool NoAdsPopupOffer::IsDueAtInterstitialCount(int count, int initialCountRequired, int repeatCountRequired) {
    if (count == initialCountRequired) return true;
    // With 3 and 5, count 7 gives 4 % 5 = 4 and is not due, while count 8 gives 5 % 5 = 0 and is.
    // The zero test must stay ahead of the remainder, or a repeat of 0 would divide by zero.
    return count > initialCountRequired && repeatCountRequired != 0 &&
           (count - initialCountRequired) % repeatCountRequired == 0;
}

void NoAdsPopupOffer::AdsManager_OnInterstitialShowCompleted(bool successfulWatch) {
    const GameConfigs* configs = GameConfigs::Instance();
    auto* purchases = MarketingManager::InAppPurchase();
    if (!successfulWatch || !configs || !configs->EnableNoAdsOfferPopup || !purchases) return;
    if (purchases->IsNoAdsPurchased() || !purchases->NoAdsStoreProduct()) return;
    ++_shownInterstitialCountInSession;
    if (!IsDueAtInterstitialCount(_shownInterstitialCountInSession, configs->NoAdsPopupOfferInitialAdCountRequired,
                                  configs->NoAdsPopupOfferRepeatAdCountRequired)) {
        return;
    }
    // Stored before the request, because the panel reads it in OnShown.
    _localPriceText = purchases->NoAdsStoreProduct()->localizedPrice;
    RequestPopupShow();
}
