/*
 * Checks the parts that the rest of the marketing layer stands on: log filtering and formatting,
 * the event parameter bag and its text form, and the start-up of MarketingManager with its
 * configuration. The logging and parameter tests call static functions and plain values directly
 * and read the output through a LogCapture. The manager tests need a full MarketingTestScene. Log
 * level, frame count and remote config service are process-wide, so the tests that change them put
 * them back.
 */
#include "MarketingTestScene.h"

#include "engine/reflect/LogCapture.h"
#include "marketing/Parameters.h"
#include "marketing/utilities/MarketingUtilities.h"
#include "marketing/utilities/SDKLog.h"
#include "utilities/RemoteConfigHelper.h"
#include "engine/services/LocalRemoteConfigService.h"

#include <gtest/gtest.h>

namespace {

using engine::LogSeverity;
using engine::testing::LogCapture;
using test::MarketingTestScene;
using VantorGames::Marketing::MarketingConfigs;
using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Parameters;
using VantorGames::Marketing::ProcessStatus;
using VantorGames::Marketing::Utilities::LogLevel;
using VantorGames::Marketing::Utilities::MarketingUtilities;
using VantorGames::Marketing::Utilities::SDKLog;

// The log level is static and would leak into later tests. Restoring it in the destructor works
// even when an assertion ends the test early.
class SDKLogTest : public ::testing::Test {
protected:
    ~SDKLogTest() override { SDKLog::SetLogLevel(LogLevel::Error, false); }
};

// The levels compare as numbers: 3 lets warnings through but not info. Debug and info lines go
// to the log file only (the engine's debug severity); editor lines are always written plainly.
TEST_F(SDKLogTest, EachLevelWritesTheLinesAboveItsThreshold) {
    struct Case {
        int level;
        std::size_t quiet;  // debug and info lines
        std::size_t warnings;
        std::size_t errors;
    };
    // The quiet column shows the two upper thresholds: 3 writes neither info nor debug, 4 to 7 add
    // the info line, and 8 adds the debug line as well. Level 0 silences even errors.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 1, 1}, {3, 0, 1, 1}, {4, 1, 1, 1}, {7, 1, 1, 1}, {8, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The cast allows levels that lie between the named ones, such as 3 or 7.
        SDKLog::SetLogLevel(static_cast<LogLevel>(c.level), true);
        // Capturing begins after the level is set, so only the five lines below can be counted.
        LogCapture log;
        SDKLog::Debug("d");
        SDKLog::Info("i");
        SDKLog::Warning("w");
        SDKLog::Error("e");
        SDKLog::Editor("editor");
        EXPECT_EQ(log.Count(LogSeverity::Debug), c.quiet);
        // The one plain line is the editor line, expected at every level, even 0.
        EXPECT_EQ(log.Count(LogSeverity::Plain), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogSeverity::Error), c.errors);
    }
}

TEST_F(SDKLogTest, LinesCarryTheLevelWordAndTheFrameCount) {
    // The frame count is static, so it is cleared first; 120 BeginFrame calls then give exactly
    // the [120] in the prefix.
    engine::Time::Reset();
    for (int i = 0; i < 120; ++i) engine::Time::BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(SDKLog::Format("INFO", "MarketingManager initialized."),
              "[Vantor-INFO][120] | MarketingManager initialized. ");
    SDKLog::SetLogLevel(LogLevel::Debug, false);
    LogCapture log;
    SDKLog::Warning("Banner load failed : {}", "No fill");
    EXPECT_TRUE(log.Contains("[Vantor-WARNING][120] | Banner load failed : No fill "));
    // A null exception must still produce one line instead of failing.
    SDKLog::Exception(nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Exception), 1u);
    engine::Time::Reset();
}

TEST(ParametersTest, EachKindHoldsAtMostFourValues) {
    LogCapture log;
    Parameters bag = Parameters::New();
    // The fifth key, "e", is turned away with the single error counted below.
    for (const char* key : {"a", "b", "c", "d", "e"}) bag.Set(key, "x");
    // Limits apply per kind, so the same four keys can hold a string, an integer and a double
    // each, twelve values in all.
    for (const char* key : {"a", "b", "c", "d"}) bag.Set(key, 1).Set(key, 0.5);
    // An ASSERT, because back() on an empty list would be undefined.
    ASSERT_EQ(bag.stringVals().size(), 4u);
    EXPECT_EQ(bag.stringVals().back().first, "d");
    EXPECT_EQ(bag.intVals().size(), 4u);
    EXPECT_EQ(bag.doubleVals().size(), 4u);
    EXPECT_TRUE(log.Contains("You cannot set more than 4 string values for event parameters."));
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);

    // Full means full: even a key already held can no longer change.
    bag.Set("a", "changed");
    EXPECT_EQ(bag.stringVals().front().second, "x");
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);

    // Below the limit, setting a held key replaces its value and adds no second entry.
    Parameters fresh = Parameters::New().Set("a", "x").Set("a", "y");
    ASSERT_EQ(fresh.stringVals().size(), 1u);
    EXPECT_EQ(fresh.stringVals().front().second, "y");
}

TEST(MarketingUtilitiesTest, ParamsToStringListsTextsThenIntegersThenFloats) {
    EXPECT_EQ(MarketingUtilities::ParamsToString(nullptr), "");
    const Parameters custom = Parameters::New().CustomString("only custom");
    EXPECT_EQ(MarketingUtilities::ParamsToString(&custom), "");
    // Set in the reverse of the expected order, which shows that the output is grouped by kind and
    // not by insertion.
    const Parameters mixed = Parameters::New().Set("ratio", 0.5).Set("n", 3).Set("a", "x");
    EXPECT_EQ(MarketingUtilities::ParamsToString(&mixed), "a:x, n:3, ratio:0.5");
}

// Statuses after start-up with the shipped adapters: analytics, ads and native at once; app
// tracking never (it has no adapter); in-app purchase once the store answers.
TEST(MarketingManagerTest, StartsTheManagersInOrderAndEachReachesItsOwnStatus) {
    MarketingTestScene game;
    std::vector<std::string> order;
    // The subscriptions must be in place before Initialize, since the managers change to Working
    // during that call.
    for (auto* manager : std::initializer_list<VantorGames::Marketing::ManagerBase*>{
             game.analyticsManager, game.tracking, game.ads, game.purchase, game.native}) {
        manager->OnInitializeStatusChanged.Subscribe([&order, manager](ProcessStatus status) {
            if (status == ProcessStatus::Working) order.push_back(manager->gameObject().name());
        });
    }
    // Initialize is called directly because Start would also run a frame, and the store's answer
    // would then arrive before purchase could be seen in Working.
    MarketingManager::Initialize();
    EXPECT_EQ(order, (std::vector<std::string>{"AnalyticsManager", "AppTrackingManager", "AdsManager",
                                               "InAppPurchaseManager", "NativeManager"}));
    // The marketing manager counts as initialized although tracking and purchase are still
    // Working, so it does not wait for them.
    EXPECT_TRUE(game.marketing->IsInitialized());
    EXPECT_TRUE(game.analyticsManager->IsInitialized());
    EXPECT_EQ(game.tracking->InitializeStatus(), ProcessStatus::Working);
    EXPECT_TRUE(game.ads->IsInitialized());
    EXPECT_EQ(game.purchase->InitializeStatus(), ProcessStatus::Working);
    EXPECT_TRUE(game.native->IsInitialized());
    // This frame updates the store service, whose answer completes the purchase manager; tracking
    // stays where it was.
    game.Frame_();
    EXPECT_TRUE(game.purchase->IsInitialized());
    EXPECT_EQ(game.tracking->InitializeStatus(), ProcessStatus::Working);
}

TEST(MarketingManagerTest, ACopyOfTheAuthoredAssetIsBoundRemotelyUnlessAConfigurationIsInForce) {
    TempFolder temp;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the service is given its path.
    std::ofstream(temp.Path() / "remote.json") << R"({"InterstitialSafeDuration": 12, "MarketingManagerLogLevel": 8})";
    engine::LocalRemoteConfigService remote(temp.Path() / "remote.json");
    RemoteConfigHelper::UseService(&remote);
    {
        MarketingTestScene game;
        game.Start();
        const MarketingConfigs* inForce = MarketingConfigs::Instance();
        ASSERT_TRUE(inForce);
        // The configuration in force is a separate object: the remote 12 reaches it while the
        // authored one keeps 30.
        EXPECT_NE(inForce, &game.authored);
        EXPECT_FLOAT_EQ(inForce->InterstitialSafeDuration, 12.0f);
        EXPECT_FLOAT_EQ(game.authored.InterstitialSafeDuration, 30.0f);
        EXPECT_TRUE(inForce->IsRemoteConfigApplied());
        // The remote level 8 replaces the 4 that the scene's default configuration carries.
        EXPECT_EQ(SDKLog::LogLevel(), LogLevel::Debug);
    }
    // The copy goes away with the scene, which lets the next block begin without an instance.
    EXPECT_FALSE(MarketingConfigs::Instance());
    {
        MarketingConfigs already = MarketingTestScene::DummyAdsConfigs();
        // Initialize makes this object the instance before the scene starts. It is declared ahead
        // of the scene so that it outlives the managers pointing to it.
        already.Initialize();
        MarketingTestScene game;
        game.Start();
        EXPECT_EQ(MarketingConfigs::Instance(), &already);
        // The remote service is still installed here, so the unchanged 30 shows that a
        // configuration already in force is not bound to it.
        EXPECT_FLOAT_EQ(already.InterstitialSafeDuration, 30.0f);
        EXPECT_FALSE(already.IsRemoteConfigApplied());
        EXPECT_EQ(game.ads->MarketingConfigs(), &already);
    }
    // The service is a local variable, so the helper must let go of the pointer before it is
    // destroyed.
    RemoteConfigHelper::UseService(nullptr);
}

}  // namespace
