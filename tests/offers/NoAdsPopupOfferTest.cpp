/*
 * Checks when the no-ads offer asks to be shown as interstitials end, and what keeps them from
 * counting. No levels are prepared here: the trigger is the ads manager's completion event, raised
 * by hand in most scenarios and by a dummy ad that is really shown and closed in one. The offer
 * keeps a session count, and a static rule decides whether that count is due.
 */
#include "offers/NoAdsPopupOffer.h"

#include "OffersTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::MarketingTestScene;
using test::OffersTestScene;

TEST(NoAdsPopupOfferTest, DueAtTheInitialCountThenEveryRepeat) {
    struct Case {
        int count, initial, repeat;
        bool due;
    };
    // With initial 3 and repeat 5 the due counts are 3, 8 and 13, since 13 - 3 is twice 5. A
    // repeat of 0 leaves only the initial count due, and an initial count of 0 makes 0 itself due.
    const std::vector<Case> cases = {
        {1, 3, 5, false},  {2, 3, 5, false}, {3, 3, 5, true}, {4, 3, 5, false}, {8, 3, 5, true},
        {12, 3, 5, false}, {13, 3, 5, true}, {3, 3, 0, true}, {8, 3, 0, false}, {1, 1, 1, true},
        {2, 1, 1, true},   {0, 0, 2, true},  {2, 0, 2, true}, {3, 0, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoAdsPopupOffer::IsDueAtInterstitialCount(c.count, c.initial, c.repeat), c.due)
            << c.count << " of " << c.initial << " + k×" << c.repeat;
    }
}

// The ads manager reports an interstitial that ended, watched to the end or not.
void InterstitialEnded(OffersTestScene& game, bool success) {
    game.marketing.ads->OnInterstitialShowCompleted.Raise(success);
}

TEST(NoAdsPopupOfferTest, CountsOnlyWatchedInterstitialsAndShowsTheStorePrice) {
    OffersTestScene game;
    const auto& offer = game.Offer<NoAdsPopupOffer>();
    // Three of the five were watched, so the count reaches 3 and the two unfinished ones leave no
    // trace.
    for (bool watched : {true, false, true, false, true}) InterstitialEnded(game, watched);
    EXPECT_EQ(offer.ShownInterstitialCountInSession(), 3);
    EXPECT_EQ(game.requested, std::vector<std::string>{"NoAdsOffer"});
    EXPECT_EQ(offer.LocalPriceText(), "$2.99");
    // Five more take the count from 3 to 8, and just one further request may come out of them.
    for (int i = 0; i < 5; ++i) InterstitialEnded(game, true);
    EXPECT_EQ(game.requested.size(), 2u);
}

TEST(NoAdsPopupOfferTest, NothingCountsWhileItCannotBeBought) {
    struct Case {
        const char* what;
        bool enabled;
        bool storeFails;
        bool owned;
    };
    for (const Case& c : {Case{"switched off", false, false, false}, Case{"store not ready", true, true, false},
                          Case{"already owned", true, false, true}}) {
        GameConfigs configs;
        configs.EnableNoAdsOfferPopup = c.enabled;
        // One watched ad would now be enough, so an empty request list can only come from the
        // blocking condition of the row.
        configs.NoAdsPopupOfferInitialAdCountRequired = 1;
        MarketingTestScene::Settings settings;
        settings.store.initializeFails = c.storeFails;
        OffersTestScene game(configs, settings);
        if (c.owned) {
            bool bought = false;
            game.marketing.purchase->TryPurchaseNoAds([&](bool success) { bought = success; });
            // The purchase answers through its callback, so the scene runs briefly before the
            // result is checked; otherwise the row could go on without ownership.
            game.marketing.Run(0.1f);
            ASSERT_TRUE(bought);
        }
        for (int i = 0; i < 3; ++i) InterstitialEnded(game, true);
        EXPECT_TRUE(game.requested.empty()) << c.what;
        // The count itself must stay at 0, not just the requests, so blocked ads cannot build up
        // towards a later showing.
        EXPECT_EQ(game.Offer<NoAdsPopupOffer>().ShownInterstitialCountInSession(), 0) << c.what;
    }
}

TEST(NoAdsPopupOfferTest, ARealDummyInterstitialWatchedToTheEndCounts) {
    GameConfigs configs;
    configs.NoAdsPopupOfferInitialAdCountRequired = 1;
    MarketingTestScene::Settings settings;
    settings.adOutcomes.fill = test::Marketing::Ads::DummyAdOutcomes::Fill::Ok;
    OffersTestScene game(configs, settings);
    // Scene time has to pass before the ads manager is expected to allow an interstitial; the
    // assertion after it stops the test if none can be shown.
    game.marketing.Run(31.0f);
    ASSERT_TRUE(game.marketing.ads->CanShowInterstitialAd());
    game.marketing.ads->ShowInterstitial(test::Marketing::Ads::InterstitialAdSource::LevelComplete, {});
    game.marketing.Run(0.1f);
    // Pressing close ends the dummy ad, and the following frames let its completion reach the
    // offer.
    MarketingTestScene::Press(game.marketing.interstitialPanel->closeButton.get());
    game.marketing.Run(0.1f);
    EXPECT_EQ(game.requested, std::vector<std::string>{"NoAdsOffer"});
}

TEST(NoAdsPopupOfferTest, AnOfferOutlivingTheAdsManagerLetsGoOfIt) {
    OffersTestScene game;
    // The ads manager goes first, while the offer still exists, so unloading must not reach into
    // the destroyed object.
    game.marketing.scene.DestroyImmediate(game.marketing.ads->gameObject());
    game.controller->Unload();
    // No value is compared; getting this far without a crash is the result.
    SUCCEED();
}

}  // namespace
