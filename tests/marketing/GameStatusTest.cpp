/*
 * Drives GameStatus through level calls and simulated time and checks what follows from them: the
 * state sequence, the session level count, the saved play time, the rate-us prompt, the
 * end-of-level interstitial and the level lines in the analytics log. A test builds a
 * MarketingTestScene, starts it, then reaches the status object through the static
 * MarketingManager. PlayLevel and UnloadLevel feed it the same calls in the same order, so
 * expected lists can be compared exactly, including their order and length.
 */
#include "MarketingTestScene.h"

#include <gtest/gtest.h>

namespace {

using test::MarketingTestScene;
using VantorGames::Marketing::GameStatus;
using VantorGames::Marketing::MarketingConfigs;
using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Native::NativeManager;
using GameState = GameStatus::GameState;

TEST(GameStatusTest, LevelCallsBecomeStatesAndTheSessionCountsFromItsFirstLevel) {
    MarketingTestScene game;
    game.Start();
    GameStatus& status = *MarketingManager::GameStatus();
    std::vector<GameState> states;
    // Subscribed after Start, so the list begins with the first prepared level and holds nothing
    // from start-up.
    status.OnCurrentGameStateChanged.Subscribe([&](GameState state, const auto*) { states.push_back(state); });
    EXPECT_EQ(status.CurrentGameState(), GameState::None);
    EXPECT_EQ(status.CurrentReadableLevelIndex(), 0);
    EXPECT_FALSE(status.CurrentLevelUniqueID());

    // A player resuming at level 7.
    game.PlayLevel(7, 1.0f, false);
    EXPECT_EQ(status.CurrentReadableLevelIndexForSession(), 1);
    game.UnloadLevel(7);
    // Retrying: the same number is prepared again and counts as the next session level.
    status.LevelPrepared(7, "107", nullptr);
    // The session number is expected to stay 1 when 7 is prepared again and to become 2 for level
    // 8, which fits counting from the first number of the session: 8 - 7 + 1 = 2.
    EXPECT_EQ(status.CurrentReadableLevelIndexForSession(), 1);
    status.LevelPrepared(8, "108", nullptr);
    EXPECT_EQ(status.CurrentReadableLevelIndexForSession(), 2);
    EXPECT_EQ(status.CurrentLevelUniqueID(), "108");
    // Starting, finishing and unloading keep the number of the last prepared level.
    status.LevelStarted(99, "999", nullptr);
    EXPECT_EQ(status.CurrentReadableLevelIndex(), 8);
    // PlayLevel gives Menu, Gameplay and FinishFail, and UnloadLevel gives Unload. The two direct
    // LevelPrepared calls give Menu twice, so the event is raised even when the state does not
    // change, and the last LevelStarted gives Gameplay.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Menu, GameState::Gameplay, GameState::FinishFail,
                                              GameState::Unload, GameState::Menu, GameState::Menu,
                                              GameState::Gameplay}));
}

TEST(GameStatusTest, PlayTimeIsSavedEverySecondAndContinuesInTheNextSession) {
    // The store is held outside both scenes, so it outlives the first one and carries its play
    // time into the second.
    auto save = std::make_shared<engine::MemoryStore>();
    std::vector<int> minutes;
    {
        // The inner block destroys the first scene before the second is built; both install
        // themselves in the same global clock and PlayerPrefs.
        MarketingTestScene game({}, {}, save);
        game.Start();
        MarketingManager::GameStatus()->OnTotalPlayTimeInMinutesChanged.Subscribe([&](int m) { minutes.push_back(m); });
        game.Run(125.0f);
        // The tolerance of one second covers the part of a second that has not been saved yet.
        EXPECT_NEAR(save->GetFloat(GameStatus::TotalPlayTimeSaveKey), 125.0f, 1.0f);
    }
    // 125 seconds start in minute 0 and cross 60 and 120, which gives three notifications.
    EXPECT_EQ(minutes, (std::vector<int>{0, 1, 2}));
    minutes.clear();
    MarketingTestScene again({}, {}, save);
    again.Start();
    GameStatus& status = *MarketingManager::GameStatus();
    EXPECT_NEAR(status.PreviousTotalPlayTime(), 125.0f, 1.0f);
    status.OnTotalPlayTimeInMinutesChanged.Subscribe([&](int m) { minutes.push_back(m); });
    again.Run(2.0f);
    // Once within the first seconds, with the minutes already played.
    EXPECT_EQ(minutes, std::vector<int>{2});
}

TEST(GameStatusTest, TheRateUsPromptIsAskedForFromTheFifthLevelAndTheSecondOfTheSession) {
    struct Case {
        int firstLevel;
        int levels;
        bool prompted;
    };
    const Case cases[] = {
        {1, 4, false},  // never level 5
        {1, 5, true},   // level 5 is session level 5
        {7, 1, false},  // session level 1
        {7, 2, true},   // level 8, session level 2
    };
    for (const Case& c : cases) {
        // Encodes the case in the failure message: first level 7 with 2 levels reads 702.
        SCOPED_TRACE(c.firstLevel * 100 + c.levels);
        MarketingTestScene game;
        game.Start();
        // The upper bound is exclusive: first level 7 with 2 levels plays 7 and 8.
        for (int level = c.firstLevel; level < c.firstLevel + c.levels; ++level) {
            game.PlayLevel(level);
            game.UnloadLevel(level);
        }
        // Frame_ updates the review service, so these frames let its answer arrive before the
        // popup flag is read.
        game.Frame_();
        game.Frame_();
        EXPECT_EQ(NativeManager::IsRateUsPopupShown(), c.prompted);
    }
}

// Which unloaded levels ask for an interstitial: the rule of the configuration, before the ads
// manager's own checks (here always met: ready, and a cooldown of 0).
TEST(GameStatusTest, TheEndOfLevelInterstitialFollowsFirstLevelAndFrequency) {
    struct Case {
        const char* name;
        bool autoShow;
        int firstLevel;
        int frequency;
        std::vector<int> shownAfter;
    };
    const Case cases[] = {
        {"defaults", true, 2, 1, {2, 3, 4, 5, 6}},
        {"every second session level", true, 2, 2, {2, 4, 6}},
        {"from level 4", true, 4, 1, {4, 5, 6}},
        {"frequency 0 never", true, 2, 0, {}},
        {"auto show off", false, 2, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketingConfigs configs = MarketingTestScene::DummyAdsConfigs();
        configs.InterstitialAutoShowAtLevelFinish = c.autoShow;
        configs.InterstitialFirstLevelToDisplay = c.firstLevel;
        configs.InterstitialLevelFrequency = c.frequency;
        // Six levels of one second each would never get past a 30-second cooldown, so it is
        // removed to leave the level rule as the only limit.
        configs.InterstitialSafeDuration = 0;
        MarketingTestScene game(configs);
        game.Start();
        std::vector<int> shownAfter;
        // Play starts at level 1, so level number and session number are the same here; a
        // frequency of 2 gives 2, 4 and 6 by either count.
        for (int level = 1; level <= 6; ++level) {
            game.PlayLevel(level);
            game.UnloadLevel(level);
            if (game.interstitialPanel->IsShown()) {
                shownAfter.push_back(level);
                // The panel must be closed before the next level, or it would still be shown then
                // and that level would be recorded too.
                MarketingTestScene::Press(game.interstitialPanel->closeButton.get());
            }
        }
        EXPECT_EQ(shownAfter, c.shownAfter);
    }
}

// With the publisher's adapter the SDK shows its own interstitials: every level is reported
// completed when it is unloaded, failed ones too, and the layer never asks for an interstitial.
TEST(GameStatusTest, WithThePublishersAdapterLevelsAreReportedCompletedAtUnload) {
    MarketingConfigs configs = MarketingTestScene::DummyAdsConfigs();
    configs.UseDummyAdPlatform = false;
    MarketingTestScene game(configs);
    game.Start();
    EXPECT_TRUE(game.ads->IsInterstitialAutoHandled());
    for (int level = 1; level <= 3; ++level) {
        // Level 2 is the failed one, yet the expected log still holds "level_completed 2".
        game.PlayLevel(level, 1.0f, level != 2);
        game.UnloadLevel(level);
    }
    std::vector<std::string> events;
    // The const operator[] of nlohmann::json requires the key to exist, so each logged line here
    // must carry both "event" and "level".
    for (const auto& line : game.AnalyticsLines()) {
        events.push_back(line["event"].get<std::string>() + " " + std::to_string(line["level"].get<int>()));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"level_started 1", "level_completed 1", "level_started 2",
                                                "level_completed 2", "level_started 3", "level_completed 3"}));
    EXPECT_FALSE(game.interstitialPanel->IsShown());
    EXPECT_FALSE(game.ads->CanShowRewardedAd());
}

}  // namespace
