/*
 * Buys and restores the no-ads product against a local store whose answer is scripted, and checks
 * the callback, the blocking of ads and the reported events together. A request goes to the
 * purchase manager, the store answers while the scene runs, and the result then reaches the
 * caller's callback, the ads manager and analytics. Requests that cannot be taken are answered
 * within the call itself. Ownership across runs is tested by starting a second scene on the same
 * save.
 */
#include "marketing/MarketingTestScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using test::MarketingTestScene;
using Outcome = engine::LocalStoreService::Outcome;

// Records how often a purchase callback ran and with what result; success stays empty until the
// first answer.
struct Purchase {
    int calls = 0;
    std::optional<bool> success;

    std::function<void(bool)> Callback() {
        // The callback holds a pointer to this object, so the object must stay in place and
        // outlive any scene run that may still answer.
        return [this](bool ok) {
            ++calls;
            success = ok;
        };
    }
};

// With a pending outcome, pendingUpdates decides whether the purchase settles: the default 0
// leaves it pending for the run, while 30 lets it succeed during the run.
MarketingTestScene::Settings Store(Outcome outcome, int pendingUpdates = 0) {
    MarketingTestScene::Settings settings;
    settings.store.buyOutcome = outcome;
    settings.store.pendingUpdates = pendingUpdates;
    return settings;
}

// The purchase ends as the store answers; each callback runs once, ads go only on a purchase,
// and the events tell what happened.
TEST(InAppPurchaseManagerTest, APurchaseEndsAsTheStoreAnswers) {
    struct Case {
        const char* name;
        Outcome outcome;
        bool banned;
        std::optional<bool> answer;  // absent: still pending
        bool adsBlocked;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"success", Outcome::Success, false, true, true, {"iap_item_purchased"}},
        {"cancel", Outcome::Cancel, false, false, false, {"iap_payment_failed"}},
        {"failure", Outcome::Failure, false, false, false, {"iap_payment_failed"}},
        {"pending", Outcome::Pending, false, std::nullopt, false, {}},
        {"banned", Outcome::Success, true, false, false, {"iap_payment_failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketingTestScene::Settings settings = Store(c.outcome);
        settings.ban.banned = c.banned;
        MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), settings);
        game.Start();
        ASSERT_TRUE(game.purchase->IsInitialized());
        Purchase bought;
        game.purchase->TryPurchaseNoAds(bought.Callback());
        // No answer may come from inside the call, not even in the banned row, so callers can rely
        // on it arriving later.
        EXPECT_EQ(bought.calls, 0);
        game.Run(1.0f);
        // This asks whether an answer is present, not what it says. The cancel row holds false,
        // which still counts as one call; the pending row holds nothing and counts as none.
        EXPECT_EQ(bought.calls, c.answer ? 1 : 0);
        EXPECT_EQ(bought.success, c.answer);
        EXPECT_EQ(game.purchase->IsNoAdsPurchased(), c.adsBlocked);
        EXPECT_EQ(game.ads->IsForcedAdsBlocked(), c.adsBlocked);
        EXPECT_EQ(game.purchase->IsPurchaseWaiting(), !c.answer.has_value());
        EXPECT_EQ(game.EventNames(), c.events);
    }
}

TEST(InAppPurchaseManagerTest, FailuresNameTheirReason) {
    MarketingTestScene::Settings settings = Store(Outcome::Success);
    settings.ban.banned = true;
    MarketingTestScene banned(MarketingTestScene::DummyAdsConfigs(), settings);
    banned.Start();
    // An empty callback is accepted; the outcome is then read from the events alone.
    banned.purchase->TryPurchaseNoAds({});
    banned.Run(0.5f);
    EXPECT_EQ(banned.AnalyticsLines().back()["parameters"]["text"]["failure_reason"], "IAP Banned");

    MarketingTestScene declined(MarketingTestScene::DummyAdsConfigs(), Store(Outcome::Failure));
    declined.Start();
    declined.purchase->TryPurchaseNoAds({});
    declined.Run(0.5f);
    const auto text = declined.AnalyticsLines().back()["parameters"]["text"];
    EXPECT_EQ(text["failure_reason"], "Payment declined");
    EXPECT_EQ(text["item_name"], "local.noads");
}

TEST(InAppPurchaseManagerTest, RequestsBeforeTheStoreIsReadyOrWhileOneRunsAreRefusedAtOnce) {
    MarketingTestScene::Settings settings = Store(Outcome::Success);
    // The store does not come up, so the request below is refused as not ready.
    settings.store.initializeFails = true;
    MarketingTestScene offline(MarketingTestScene::DummyAdsConfigs(), settings);
    offline.Start();
    Purchase early;
    offline.purchase->TryPurchaseNoAds(early.Callback());
    // Checked before any time has run, which shows that the refusal comes within the call. The
    // count after the run then shows that no second answer follows.
    EXPECT_EQ(early.success, false);
    offline.Run(1.0f);
    EXPECT_EQ(early.calls, 1);
    EXPECT_FALSE(offline.purchase->IsNoAdsPurchased());
    // The refused request adds no payment failure of its own; the one event is the failed
    // initialisation.
    EXPECT_EQ(offline.EventNames(), std::vector<std::string>{"iap_initialize_failed"});

    MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), Store(Outcome::Success));
    game.Start();
    Purchase first;
    Purchase second;
    game.purchase->TryPurchaseNoAds(first.Callback());
    game.purchase->TryPurchaseNoAds(second.Callback());
    // The first purchase is still open, so the second is turned down at once. It must not disturb
    // the first, which still succeeds below, and it leaves no event.
    EXPECT_EQ(second.success, false);
    game.Run(1.0f);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.success, true);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(game.EventNames(), std::vector<std::string>{"iap_item_purchased"});
}

// A restore reports what the player owns without paying any purchase callback again.
TEST(InAppPurchaseManagerTest, ARestoreBlocksAdsAgainWithoutCallingThePurchaseBack) {
    MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), Store(Outcome::Success));
    game.Start();
    Purchase bought;
    game.purchase->TryPurchaseNoAds(bought.Callback());
    game.Run(0.5f);
    int finished = 0;
    // Subscribed after the purchase has finished, so this counts the restore alone. Adding the
    // bool counts successes: a false result would leave it at 0.
    game.purchase->OnPurchaseFinished.Subscribe([&](bool ok) { finished += ok; });
    game.purchase->RestorePurchases();
    game.Run(0.5f);
    EXPECT_EQ(bought.calls, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(game.EventNames(), (std::vector<std::string>{"iap_item_purchased", "iap_purchase_restored"}));
}

// Bought in one run: the next run's store reports it owned and ads are blocked once from the
// start. Pending at the end of a run: the same, and nothing of it is reported as bought twice.
TEST(InAppPurchaseManagerTest, ThePurchaseCarriesOverToTheNextStart) {
    for (const Outcome outcome : {Outcome::Success, Outcome::Pending}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        auto save = std::make_shared<engine::MemoryStore>();
        {
            MarketingTestScene first(MarketingTestScene::DummyAdsConfigs(), Store(outcome), save);
            first.Start();
            first.purchase->TryPurchaseNoAds({});
            first.Run(1.0f);
            // A pending purchase does not block ads yet; that has to wait for the next start.
            EXPECT_EQ(first.ads->IsForcedAdsBlocked(), outcome == Outcome::Success);
        }
        // This store would cancel any new purchase, so ownership seen here can only come from the
        // save.
        MarketingTestScene next(MarketingTestScene::DummyAdsConfigs(), Store(Outcome::Cancel), save);
        std::vector<bool> statuses;
        // Subscribed before the start so that a status reported during it is not missed.
        next.purchase->OnNoAdsPurchaseStatusChanged.Subscribe([&](bool owned) { statuses.push_back(owned); });
        next.Start();
        next.Run(1.0f);
        // One entry, not two: the change is announced once even though the start and the run both
        // had a chance to report it.
        EXPECT_EQ(statuses, std::vector<bool>{true});
        EXPECT_TRUE(next.ads->IsForcedAdsBlocked());
        EXPECT_TRUE(next.EventNames().empty());
        // The analytics test waits as long before its interstitial shows, so the refusal here is
        // due to the blocked ads and not to asking too early.
        next.Run(31.0f);
        EXPECT_FALSE(next.ads->CanShowInterstitialAd());
    }
}

// A pending purchase settled within the run answers the waiting button once.
TEST(InAppPurchaseManagerTest, APendingPurchaseSettledInTheRunAnswersOnce) {
    // The 30 pending updates outlast the first 0.25 seconds and have run out by 1.25 seconds, so
    // both sides of the settling are seen.
    MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), Store(Outcome::Pending, 30));
    game.Start();
    Purchase bought;
    game.purchase->TryPurchaseNoAds(bought.Callback());
    game.Run(0.25f);
    EXPECT_EQ(bought.calls, 0);
    game.Run(1.0f);
    EXPECT_EQ(bought.calls, 1);
    EXPECT_EQ(bought.success, true);
    EXPECT_TRUE(game.ads->IsForcedAdsBlocked());
    EXPECT_EQ(game.EventNames(), std::vector<std::string>{"iap_item_purchased"});
}

}  // namespace
