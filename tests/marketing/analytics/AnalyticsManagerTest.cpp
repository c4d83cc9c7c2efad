/*
 * Drives the marketing scene and reads back the JSON lines its analytics write to the event log. A
 * table of direct calls is checked line by line against one running scene. Further tests cover a
 * parameter bag with no room left, the conversion of a bag into the SDK's parameter object, and
 * events that come out of ad flows instead of direct calls. A scene has to be started before it is
 * used, and the log grows as a test goes on, so results are read as the newest line or as the list
 * of names so far.
 */
#include "marketing/MarketingTestScene.h"

#include "engine/reflect/LogCapture.h"
#include "marketing/analytics/ZephraHelper.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using nlohmann::json;
using test::MarketingTestScene;
using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Parameters;
using VantorGames::Marketing::Analytics::AnalyticsManager;
using VantorGames::Marketing::Analytics::ZephraHelper;

// Every report of the event table, as it reaches the event log: the kind of line, the event's
// name, and its parameters.
TEST(AnalyticsManagerTest, EveryReportWritesItsEventWithItsParameters) {
    MarketingTestScene game;
    game.Start();
    // Prepares level 3 for the whole table. Most of the calls below pass no level, yet their lines
    // are expected to carry "level":3, so without this step those rows would not match.
    MarketingManager::GameStatus()->LevelPrepared(3, "103", nullptr);
    AnalyticsManager& analytics = *game.analyticsManager;
    // Used by both the accepted and the rejected popup. Each report adds its own activity_name,
    // and the rejected row would show it if the accepted one had left its name in this shared bag.
    const Parameters missed = Parameters::New().Set("IsFromMissed", "False");
    const Parameters depth = Parameters::New().Set("PreEndingBlockReadableIndex", 4);

    // One row of the table. The call is kept as a closure so that it runs inside the loop, after
    // the log has been counted, and not while the table is being built.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* expected;  // the line without "time" and "session"
    };
    // The closures capture by reference, so analytics, missed and depth must stay alive until the
    // loop has ended. The order of rows is free as far as the counting goes, since each is
    // measured against the row before it.
    const Case cases[] = {
        {"level started", [&] { analytics.LevelStarted(3, "103", nullptr); },
         R"({"event":"level_started","level":3,"parameters":{"text":{"level_id":"103"},"int":{},"float":{}}})"},
        {"level completed", [&] { analytics.LevelCompleted(3, "103", &depth); },
         R"({"event":"level_completed","level":3,"parameters":{"text":{"level_id":"103"},
             "int":{"PreEndingBlockReadableIndex":4},"float":{}}})"},
        {"level failed", [&] { analytics.LevelFailed(3, "103", nullptr); },
         R"({"event":"level_failed","level":3,"parameters":{"text":{"level_id":"103"},"int":{},"float":{}}})"},
        {"transaction", [&] { analytics.Transaction("money", -250, 104, "Upgrade_PowerUpgradeItem"); },
         R"({"event":"transaction","type":"money","level":3,"amount":-250,"finalAmount":104,
             "source":"Upgrade_PowerUpgradeItem"})"},
        {"popup shown", [&] { analytics.PopupShown("LevelCompleteBonusMoneyOffer"); },
         R"({"event":"design","name":"popup_shown","level":3,"parameters":{
             "text":{"activity_name":"LevelCompleteBonusMoneyOffer"},"int":{},"float":{}}})"},
        {"popup accepted", [&] { analytics.PopupAccepted("PopupOffer_MathGateLimitOffer", missed); },
         R"({"event":"design","name":"popup_accepted","level":3,"parameters":{
             "text":{"IsFromMissed":"False","activity_name":"PopupOffer_MathGateLimitOffer"},"int":{},"float":{}}})"},
        {"popup rejected", [&] { analytics.PopupRejected("PopupOffer_NoAdsOffer", missed); },
         R"({"event":"design","name":"popup_rejected","level":3,"parameters":{
             "text":{"IsFromMissed":"False","activity_name":"PopupOffer_NoAdsOffer"},"int":{},"float":{}}})"},
        {"button tapped", [&] { analytics.ButtonTapped("Upgrade_RateUpgradeItem"); },
         R"({"event":"design","name":"button_tapped","level":3,"parameters":{
             "text":{"activity_name":"Upgrade_RateUpgradeItem"},"int":{},"float":{}}})"},
        {"interstitial started", [&] { analytics.InterstitialStarted(); },
         R"({"event":"marketing","name":"interstitial_started","level":3,"parameters":null})"},
        {"interstitial completed", [&] { analytics.InterstitialCompleted(); },
         R"({"event":"marketing","name":"interstitial_completed","level":3,"parameters":null})"},
        {"interstitial failed", [&] { analytics.InterstitialFailed(); },
         R"({"event":"marketing","name":"interstitial_failed","level":3,"parameters":null})"},
        {"rewarded started", [&] { analytics.RewardedStarted("PopupOffer_PowerIncreasePopupOffer"); },
         R"({"event":"marketing","name":"rw_tapped","level":3,"parameters":{
             "text":{"activity_name":"PopupOffer_PowerIncreasePopupOffer"},"int":{},"float":{}}})"},
        {"rewarded completed", [&] { analytics.RewardedCompleted("LevelCompleteBonusMoneyOffer"); },
         R"({"event":"marketing","name":"rw_successful","level":3,"parameters":{
             "text":{"activity_name":"LevelCompleteBonusMoneyOffer"},"int":{},"float":{}}})"},
        {"rewarded failed", [&] { analytics.RewardedFailed("LevelCompleteBonusMoneyOffer"); },
         R"({"event":"marketing","name":"rw_failed","level":3,"parameters":{
             "text":{"activity_name":"LevelCompleteBonusMoneyOffer"},"int":{},"float":{}}})"},
        {"purchase initialisation failed", [&] { analytics.InAppPurchaseInitializeFailed("No store"); },
         R"({"event":"marketing","name":"iap_initialize_failed","level":3,"parameters":{
             "text":{"failure_reason":"No store"},"int":{},"float":{}}})"},
        {"product bought", [&] { analytics.InAppPurchaseProductBought("noads", "$2.99"); },
         R"({"event":"marketing","name":"iap_item_purchased","level":3,"parameters":{
             "text":{"item_name":"noads","product_id":"noads","revenue":"$2.99"},"int":{},"float":{}}})"},
        {"product restored", [&] { analytics.InAppPurchaseProductRestored("noads"); },
         R"({"event":"marketing","name":"iap_purchase_restored","level":3,"parameters":{
             "text":{"item_name":"noads","product_id":"noads"},"int":{},"float":{}}})"},
        {"payment failed", [&] { analytics.InAppPurchasePaymentFailed("noads", "IAP Banned"); },
         R"({"event":"marketing","name":"iap_payment_failed","level":3,"parameters":{
             "text":{"failure_reason":"IAP Banned","item_name":"noads","product_id":"noads"},"int":{},"float":{}}})"},
        {"event at a given level", [&] { analytics.SendEvent("custom", 9, nullptr); },
         R"({"event":"design","name":"custom","level":9,"parameters":null})"},
    };
    // Starting the scene and preparing the level may already have written lines, so the rows are
    // measured from this size and not from zero.
    std::size_t before = game.AnalyticsLines().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const auto lines = game.AnalyticsLines();
        // Exactly one line per call. This stops the test instead of going on, because with nothing
        // added back() would return the line of an earlier row, or fail on an empty log.
        ASSERT_EQ(lines.size(), before + 1);
        json line = lines.back();
        // The comparison below takes the whole object, so the two fields that the expected text
        // leaves out have to be removed first.
        line.erase("time");
        line.erase("session");
        // Both sides are compared as parsed JSON, so the order of keys and the line breaks in the
        // raw strings do not matter, while a missing or additional key does. A null "parameters"
        // also differs from an object whose three groups are empty: interstitials expect the
        // first, level events without a bag the second.
        EXPECT_EQ(line, json::parse(c.expected));
        before = lines.size();
    }
}

// A bag already holding four texts cannot take the origin: the event goes without it.
TEST(AnalyticsManagerTest, AFullBagDropsTheAddedParameterWithAnError) {
    MarketingTestScene game;
    game.Start();
    // Opened after the start, so that the single error counted below belongs to the popup report.
    engine::testing::LogCapture log;
    Parameters full = Parameters::New().Set("a", "1").Set("b", "2").Set("c", "3").Set("d", "4");
    game.analyticsManager->PopupShown("PopupOffer_NoAdsOffer", full);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
    // A copy of the line, so it outlasts the list it was taken from.
    const json line = game.AnalyticsLines().back();
    EXPECT_EQ(line["name"], "popup_shown");
    // Subscripts on a const JSON value need their key to exist, so the text group must still have
    // been written. The dropped key itself is asked for with contains, which is allowed to find
    // nothing.
    EXPECT_FALSE(line["parameters"]["text"].contains("activity_name"));
}

// A null bag converts to an empty result. Otherwise the values are split by kind, and each kind
// keeps the order in which it was set.
TEST(AnalyticsManagerTest, TheSdkParameterObjectKeepsEveryKindInOrderAndTheCustomText) {
    EXPECT_FALSE(ZephraHelper::ConvertForZephra(nullptr));
    // The key "a" is set once as text and once as an integer, and both survive because the kinds
    // are kept apart. The integers come out as b=2, a=1, so they are not sorted by name.
    const Parameters bag = Parameters::New().Set("b", 2).Set("a", "x").Set("a", 1).Set("r", 0.5).CustomString("c");
    const auto converted = ZephraHelper::ConvertForZephra(&bag);
    // Must stop the test on failure, as the lines below dereference the result.
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->texts, (std::vector<std::pair<std::string, std::string>>{{"a", "x"}}));
    EXPECT_EQ(converted->integers, (std::vector<std::pair<std::string, int>>{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(converted->floats, (std::vector<std::pair<std::string, double>>{{"r", 0.5}}));
    EXPECT_EQ(converted->customData, "c");
}

// The marketing manager's own reports: ad events become analytics with the request's origin.
TEST(AnalyticsManagerTest, AdEventsAreReportedWithTheirOrigin) {
    MarketingTestScene game;
    game.Start();
    // Lets 31 simulated seconds pass before the interstitial is requested. The ad has to be really
    // on screen, because the close button of its panel is pressed next.
    game.Run(31.0f);
    game.ads->ShowInterstitial(VantorGames::Marketing::Ads::InterstitialAdSource::LevelComplete, {});
    // Closing the panel is what ends the interstitial and leads to interstitial_completed. It has
    // to come before the rewarded request, or the two ads would overlap.
    MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
    game.ads->ShowRewarded(VantorGames::Marketing::Ads::RewardedAdCategory::Other,
                           VantorGames::Marketing::Ads::RewardedAdSource::Other, "PopupOffer_NoAdsOffer", {});
    // The rewarded ad is left running for two seconds before it is closed; the expected ending is
    // rw_successful, not rw_failed.
    game.Run(2.0f);
    MarketingTestScene::Press(game.rewardedPanel->closeButton.get());
    // The full list is compared, so an unexpected event or a changed order fails as well.
    EXPECT_EQ(game.EventNames(),
              (std::vector<std::string>{"interstitial_started", "interstitial_completed", "rw_tapped", "rw_successful"}));
    // With the list above as expected, the last line is rw_successful. It has to repeat the origin
    // that was passed in with the request.
    EXPECT_EQ(game.AnalyticsLines().back()["parameters"]["text"]["activity_name"], "PopupOffer_NoAdsOffer");
}

}  // namespace
