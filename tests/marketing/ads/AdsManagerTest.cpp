/*
 * Exercises AdsManager from the caller's side: a test requests an ad, lets simulated time pass,
 * presses the dummy panel's buttons and then checks the callback, the watch counters and the time
 * scale. With the dummy adapter an accepted interstitial opens within the request itself, while a
 * rewarded ad opens after a delay, so rewarded tests run frames before pressing anything. A
 * refused request still calls its callback, at once. Many tests first run 31 seconds to get past
 * both the ad loading and the 30-second interstitial cooldown.
 */
#include "marketing/MarketingTestScene.h"

#include "marketing/ads/ZephraGamekitAdPlatform.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using test::MarketingTestScene;
using VantorGames::Marketing::MarketingConfigs;
using VantorGames::Marketing::Ads::AdsManager;
using VantorGames::Marketing::Ads::DummyAdOutcomes;
using VantorGames::Marketing::Ads::InterstitialAdSource;
using VantorGames::Marketing::Ads::RewardedAdCategory;
using VantorGames::Marketing::Ads::RewardedAdSource;
using Fill = DummyAdOutcomes::Fill;
using Show = DummyAdOutcomes::Show;

constexpr const char* BonusOrigin = "LevelCompleteBonusMoneyOffer";

// Counts the calls of one request's completion callback and what they said.
struct Completion {
    int calls = 0;
    // Empty until the callback runs, which keeps "never answered" apart from "answered without a
    // reward".
    std::optional<bool> rewardEarned;

    // Both lambdas capture this, so the object must stay in place until the request has completed.
    std::function<void()> Interstitial() {
        return [this] { ++calls; };
    }
    std::function<void(bool)> Rewarded() {
        return [this](bool earned) {
            ++calls;
            rewardEarned = earned;
        };
    }
};

MarketingTestScene::Settings WithAds(Fill fill, Show show) {
    MarketingTestScene::Settings settings;
    settings.adOutcomes = {fill, show};
    return settings;
}

// Whether an interstitial is accepted, by real time since start, since the last ad, the level
// count and a no-ads purchase.
TEST(AdsManagerTest, InterstitialPacing) {
    struct Case {
        const char* name;
        // Added after any earlier ad, so it is 0 in the rows that measure the time since an ad.
        float secondsAfterStart;
        // An ad that ended this many seconds before the request; absent: none yet.
        std::optional<float> lastInterstitialAgo;
        std::optional<float> lastRewardedAgo;
        bool noAdsOwned;
        bool accepted;
    };
    const Case cases[] = {
        {"within the first 30 s", 29.0f, {}, {}, false, false},
        {"after the first 30 s", 31.0f, {}, {}, false, true},
        {"interstitial 10 s ago", 0.0f, 10.0f, {}, false, false},
        {"interstitial 31 s ago", 0.0f, 31.0f, {}, false, true},
        {"rewarded 10 s ago blocks for another 20 s", 0.0f, {}, 10.0f, false, false},
        {"rewarded 31 s ago", 0.0f, {}, 31.0f, false, true},
        {"no ads owned", 31.0f, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketingTestScene game;
        game.Start();
        if (c.lastInterstitialAgo || c.lastRewardedAgo) {
            // The earlier ad must itself be accepted, so the cooldown that runs from the start has
            // to be over first.
            game.Run(31.0f);
            if (c.lastInterstitialAgo) {
                game.ads->ShowInterstitial(InterstitialAdSource::InLevel, {});
                // Closing ends the ad, and the seconds of the case are counted from this point.
                MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
                game.Run(*c.lastInterstitialAgo);
            } else {
                game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin, {});
                // The rewarded panel needs between 1 and 1.6 seconds to open, so after 2 seconds
                // its button can end the ad.
                game.Run(2.0f);
                MarketingTestScene::Press(game.rewardedPanel->getRewardButton.get());
                game.Run(*c.lastRewardedAgo);
            }
        }
        game.Run(c.secondsAfterStart);
        // This row runs 31 seconds, past the cooldown, so the block alone accounts for the
        // refusal.
        if (c.noAdsOwned) game.ads->SetForcedAdsBlocked();
        Completion done;
        game.ads->ShowInterstitial(InterstitialAdSource::LevelComplete, done.Interstitial());
        EXPECT_EQ(game.interstitialPanel->IsShown(), c.accepted);
        // A refusal has already called back by the time ShowInterstitial returns. An accepted ad
        // is still open here, so its callback is pending and the count is 0.
        EXPECT_EQ(done.calls, c.accepted ? 0 : 1);
    }
}

// Rewarded ads need only the manager, the switches and a ready ad: no cooldown, and the no-ads
// purchase leaves them alone.
TEST(AdsManagerTest, RewardedAdsAreReadyAfterTheirLoadTimeAndSurviveTheNoAdsPurchase) {
    MarketingTestScene game;
    game.Start();
    std::vector<bool> readyChanges;
    game.ads->OnRewardedReadyStateChanged.Subscribe([&](bool ready) { readyChanges.push_back(ready); });
    // Brackets the load time: no ad is ready after 3.5 seconds, but one is after 4.5.
    game.Run(3.5f);
    EXPECT_FALSE(game.ads->CanShowRewardedAd());
    game.Run(1.0f);
    EXPECT_TRUE(game.ads->CanShowRewardedAd());
    game.ads->SetForcedAdsBlocked();
    EXPECT_TRUE(game.ads->CanShowRewardedAd());
    EXPECT_FALSE(game.ads->CanShowInterstitialAd());
    EXPECT_FALSE(game.ads->CanShowBannerAd());

    Completion done;
    game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin, done.Rewarded());
    // A real ad takes a moment to start: the game still runs meanwhile.
    game.Run(1.0f);
    EXPECT_FALSE(game.rewardedPanel->IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Brackets the opening delay: still closed with time running after 1.0 second, open with time
    // stopped after 1.6.
    game.Run(0.6f);
    EXPECT_TRUE(game.rewardedPanel->IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Started: the next rewarded ad loads anew.
    EXPECT_EQ(readyChanges, (std::vector<bool>{true, false}));
    // No frame is run after the press, so the reward, the callback and the restored time scale
    // must all come from the click itself.
    MarketingTestScene::Press(game.rewardedPanel->getRewardButton.get());
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.rewardEarned, true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Every fill and show outcome: the callback runs exactly once, the reward is granted at most
// once, the game is never left paused, and only a successful ad is counted.
TEST(AdsManagerTest, EveryOutcomeCompletesOnceAndUnpauses) {
    // One row describes both ads: accepted and watched are checked for the rewarded ad and for the
    // interstitial that follows it.
    struct Case {
        Fill fill;
        Show show;
        bool accepted;
        bool rewardEarned;
        int watched;
    };
    // Closing early still counts as watched but earns nothing, while a failed show is accepted and
    // counts for nothing. A delayed fill ends like an immediate one, because the test waits longer
    // than the delay.
    const Case cases[] = {
        {Fill::None, Show::Ok, false, false, 0},     {Fill::None, Show::Fail, false, false, 0},
        {Fill::Delayed, Show::Fail, true, false, 0}, {Fill::Delayed, Show::Close, true, false, 1},
        {Fill::Delayed, Show::Ok, true, true, 1},    {Fill::Ok, Show::Fail, true, false, 0},
        {Fill::Ok, Show::Close, true, false, 1},     {Fill::Ok, Show::Ok, true, true, 1},
    };
    for (const Case& c : cases) {
        // The tens digit of the trace is the fill and the last digit is the show outcome.
        SCOPED_TRACE(static_cast<int>(c.fill) * 10 + static_cast<int>(c.show));
        MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), WithAds(c.fill, c.show));
        game.Start();
        // Long enough for a delayed fill to arrive.
        game.Run(31.0f);
        std::vector<std::string> events;
        game.ads->OnInterstitialShowCompleted.Subscribe([&](bool ok) { events.push_back(ok ? "i+" : "i-"); });
        game.ads->OnRewardedShowCompleted.Subscribe(
            [&](bool ok, bool earned, const std::string&) { events.push_back(std::string(ok ? "r+" : "r-") + (earned ? "$" : "")); });

        Completion rewarded;
        game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin,
                               rewarded.Rewarded());
        // Lets the panel open, or the failed show report its end, before the first tap.
        game.Run(2.0f);
        // The viewer presses what the outcome says, then taps both buttons again.
        for (int tap = 0; tap < 2; ++tap) {
            MarketingTestScene::Press(c.show == Show::Ok ? game.rewardedPanel->getRewardButton.get()
                                                         : game.rewardedPanel->closeButton.get());
            // In the Close rows this tap on the reward button comes after the ad has ended and
            // must not turn it into an earned one.
            MarketingTestScene::Press(game.rewardedPanel->getRewardButton.get());
        }
        // An ad network that reports the end a second time grants nothing more.
        game.ads->AdPlatform()->RewardedShowFinished(true, true);
        // Exactly one call is expected in the refused rows too, where it came from the refusal and
        // the later taps must add nothing.
        EXPECT_EQ(rewarded.calls, 1);
        EXPECT_EQ(rewarded.rewardEarned, c.rewardEarned);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // Each case has a fresh save, so the totals start at 0 and can be compared with the row
        // directly.
        EXPECT_EQ(AdsManager::TotalWatchedRewardedCount(), c.watched);

        // A rewarded ad also starts the interstitial cooldown, so another 31 seconds pass before
        // the next request.
        game.Run(31.0f);
        Completion interstitial;
        game.ads->ShowInterstitial(InterstitialAdSource::LevelComplete, interstitial.Interstitial());
        MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
        MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
        game.ads->AdPlatform()->InterstitialShowFinished(true);
        EXPECT_EQ(interstitial.calls, 1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(AdsManager::TotalWatchedInterstitialCount(), c.watched);
        // An accepted row raises one completion event per ad, two together; a refused request
        // raises none.
        const std::size_t expectedEvents = c.accepted ? 2 : 0;
        EXPECT_EQ(events.size(), expectedEvents);
    }
}

TEST(AdsManagerTest, ASecondRequestWhileAnAdIsComingIsRefusedAndOpensNoSecondPanel) {
    MarketingTestScene game;
    game.Start();
    game.Run(31.0f);
    Completion first;
    Completion second;
    Completion interstitial;
    int shown = 0;
    // Counts openings, since IsShown alone could not tell one opening from two.
    game.rewardedPanel->OnShown.Subscribe([&] { ++shown; });
    game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin, first.Rewarded());
    // Half a second is less than the opening delay, so the first ad is accepted but not yet
    // visible. The next two requests arrive in that gap.
    game.Run(0.5f);
    game.ads->ShowRewarded(RewardedAdCategory::Other, RewardedAdSource::Other, "PopupOffer_NoAdsOffer",
                           second.Rewarded());
    game.ads->ShowInterstitial(InterstitialAdSource::LevelComplete, interstitial.Interstitial());
    // Both later requests, rewarded and interstitial, are answered at once and do not wait in a
    // queue.
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.rewardEarned, false);
    EXPECT_EQ(interstitial.calls, 1);
    // Goes past the moment at which a second panel would have opened as well.
    game.Run(2.0f);
    EXPECT_EQ(shown, 1);
    // The refusals must not have replaced the first request's callback, so the reward still
    // reaches it.
    MarketingTestScene::Press(game.rewardedPanel->getRewardButton.get());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.rewardEarned, true);
}

TEST(AdsManagerTest, BypassedRewardedRequestsSucceedAtOnceButOnlyWithAReadyAd) {
    MarketingConfigs configs = MarketingTestScene::DummyAdsConfigs();
    configs.IsRewardedAdsBypassed = true;
    MarketingTestScene game(configs);
    game.Start();
    int started = 0;
    std::vector<std::string> completed;
    game.ads->OnRewardedShowStarted.Subscribe([&](const std::string&) { ++started; });
    // Records only earned completions, so the refused early request leaves no entry.
    game.ads->OnRewardedShowCompleted.Subscribe(
        [&](bool ok, bool earned, const std::string& origin) { if (ok && earned) completed.push_back(origin); });
    Completion early;
    // No ad has loaded yet, and the bypass does not lift that condition: the answer is no reward.
    game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin, early.Rewarded());
    EXPECT_EQ(early.rewardEarned, false);
    game.Run(5.0f);
    Completion done;
    game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, "", done.Rewarded());
    // No frame runs between request and check, so the bypass completes inside the call. It raises
    // no started event and opens no panel, yet it counts as watched.
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.rewardEarned, true);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completed, std::vector<std::string>{""});
    EXPECT_EQ(AdsManager::TotalWatchedRewardedCount(), 1);
    EXPECT_FALSE(game.rewardedPanel->IsShown());
}

TEST(AdsManagerTest, WatchCountersAreKeptAcrossSessions) {
    auto save = std::make_shared<engine::MemoryStore>();
    // The scene is rebuilt in each pass while the save stays, so the totals must read 1 after the
    // first session and 2 after the second.
    for (int session = 1; session <= 2; ++session) {
        MarketingTestScene game(MarketingTestScene::DummyAdsConfigs(), {}, save);
        game.Start();
        game.Run(31.0f);
        game.ads->ShowInterstitial(InterstitialAdSource::LevelComplete, {});
        MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
        // Requested right after the interstitial closes, which works because rewarded ads have no
        // cooldown.
        game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin, {});
        game.Run(2.0f);
        // Closed without taking the reward; the ad still counts as watched.
        MarketingTestScene::Press(game.rewardedPanel->closeButton.get());
        EXPECT_EQ(AdsManager::TotalWatchedInterstitialCount(), session);
        EXPECT_EQ(AdsManager::TotalWatchedRewardedCount(), session);
    }
}

// With the publisher's adapter nothing of ours is ever ready: rewarded requests are refused.
TEST(AdsManagerTest, ThePublishersAdapterNeverOffersAnAd) {
    MarketingConfigs configs = MarketingTestScene::DummyAdsConfigs();
    configs.UseDummyAdPlatform = false;
    MarketingTestScene game(configs);
    game.Start();
    // Longer than the dummy's load time and the 30-second cooldown, so waiting longer cannot be
    // what is missing when the checks below fail to find an ad.
    game.Run(40.0f);
    EXPECT_TRUE(dynamic_cast<VantorGames::Marketing::Ads::ZephraGamekitAdPlatform*>(game.ads->AdPlatform()));
    EXPECT_FALSE(game.ads->CanShowRewardedAd());
    EXPECT_FALSE(game.ads->CanShowInterstitialAd());
    Completion done;
    game.ads->ShowRewarded(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, BonusOrigin, done.Rewarded());
    // Even here the refused request gets its one answer, so a caller waiting for the callback is
    // not left hanging.
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.rewardEarned, false);
}

TEST(AdsManagerTest, TheDummyBannerLoadsOnceAfterItsDelayAndGoesWithTheNoAdsPurchase) {
    MarketingTestScene game;
    // The shared scene has no canvas or banner, so the test supplies them. The height check relies
    // on the 960-pixel screen set by the scene: 50 pixels on a canvas 1920 units high make 100
    // units.
    engine::GameObject& canvasObject = game.scene.CreateGameObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::GameObject& banner = game.scene.CreateGameObject("BannerBackground", &canvasObject.transform());
    game.ads->canvas.Reset(&canvas);
    game.ads->bannerBackground.Reset(&banner.AddComponent<engine::Image>());
    // Called by hand once both references are set, so that the manager hides the banner before the
    // layer starts.
    game.ads->Awake();
    EXPECT_FALSE(banner.activeSelf());
    int loads = 0;
    // Adding the bool counts successful loads only, as false adds 0.
    game.ads->OnBannerLoadFinished.Subscribe([&](bool ok, const std::string&) { loads += ok; });
    game.Start();
    // Together with the frame in Start this is 187 frames, about 2.92 seconds; the next 13 bring
    // it to 3.125, so the load must fall between the two.
    game.Run(2.9f);
    EXPECT_EQ(loads, 0);
    game.Run(0.2f);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(banner.activeSelf());
    // 50 dp at the reference density is 50 screen pixels, scaled onto the 1920-unit canvas.
    EXPECT_NEAR(game.ads->BannerSafeHeight(), 50.0f * canvas.rect().size.y / 960.0f, 0.01f);
    // A banner that loaded again after the same delay would raise the count within these 5
    // seconds.
    game.Run(5.0f);
    EXPECT_EQ(loads, 1);
    // The banner must disappear within this call, as no frame runs before the check.
    game.ads->SetForcedAdsBlocked();
    EXPECT_FALSE(banner.activeSelf());
}

TEST(AdsManagerTest, AManagerDestroyedDuringAnAdLeavesTheGameRunning) {
    MarketingTestScene game;
    game.Start();
    game.Run(31.0f);
    game.ads->ShowInterstitial(InterstitialAdSource::LevelComplete, {});
    // The interstitial has stopped time in the request itself, which is the state that the
    // destruction below has to undo.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Leaves game.ads dangling, so the rest of the test uses only the panel, which is a separate
    // root object and still exists.
    game.scene.DestroyImmediate(game.ads->gameObject());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The panel's own close after its adapter went is harmless.
    MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
