/*
 * Drives the whole main scene through MainSceneHarness and checks the game's states, its reports
 * to marketing and analytics, the save, the time scale and the configuration values in use. The
 * fixture records state changes from before the first frame. Tests that need a loaded level call
 * ReachMenu and then act on the game directly. What happened is read back from the recorded
 * changes, from static accessors or from the analytics file in the save folder.
 */
#include "game/GameManager.h"

#include "MainSceneHarness.h"
#include "engine/core/Time.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/DebugOptionsService.h"
#include "game/GameContent.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "marketing/MarketingManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using test::MainSceneHarness;
using VantorGames::Marketing::GameStatus;
using VantorGames::Marketing::MarketingManager;

// Reads the file anew on each call, so a caller sees what had been written by then. A file that
// cannot be opened gives an empty string, on which a check that some text is absent would pass.
// Such a check needs a positive one beside it.
std::string AnalyticsLog(const MainSceneHarness& game) {
    std::ifstream in(game.saveDir / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() : game(test::ContentWithTestLevel()) {
        // A constructor cannot use ASSERT_TRUE, which returns a value-less result from the
        // function, so a failed build is only recorded here.
        EXPECT_TRUE(game.built);
        // Subscribed before any frame has run, so that the step from None to Loading is recorded
        // too.
        game.Game().OnGameStateChanged.Subscribe([this](GameState from, GameState to) { changes.emplace_back(from, to); });
    }

    MainSceneHarness game;
    std::vector<std::pair<GameState, GameState>> changes;
};

TEST_F(GameManagerTest, TheLevelLoopGoesThroughItsStatesAndAdvancesLikeACompletionAfterADeath) {
    // A single frame is enough to enter Loading but not to finish it.
    game.Frame();
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Loading);
    EXPECT_FALSE(game.Game().IsLoadingFinished());
    ASSERT_TRUE(game.ReachMenu());
    EXPECT_TRUE(game.Game().IsLoadingFinished());
    EXPECT_EQ(MarketingManager::GameStatus()->CurrentGameState(), GameStatus::GameState::Menu);

    game.Game().StartGameplay();
    // A death: the result travels in the report only.
    game.Game().gameplayController->FinishGameplay(false);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(MarketingManager::GameStatus()->CurrentGameState(), GameStatus::GameState::FinishFail);

    game.Game().FullyFinishGameplay();
    // The linear index counts from 0 and the readable one from 1, so the second level is 1 here
    // and 2 in the report below.
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 1);
    EXPECT_EQ(MarketingManager::GameStatus()->CurrentReadableLevelIndex(), 2);
    // A retry leaves the level index alone. It accounts for the last recorded change, from Menu to
    // Menu.
    game.Game().RetryGameplay();
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 1);
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::Menu);

    using S = GameState;
    EXPECT_EQ(changes, (std::vector<std::pair<S, S>>{{S::None, S::Loading},
                                                    {S::Loading, S::Menu},
                                                    {S::Menu, S::Gameplay},
                                                    {S::Gameplay, S::FinishSuccess},
                                                    {S::FinishSuccess, S::Menu},
                                                    {S::Menu, S::Menu}}));
    const std::string log = AnalyticsLog(game);
    // Both events carry 1, the readable number of the level that was played, although the index
    // has moved on by the time the log is read.
    EXPECT_THAT(log, ::testing::HasSubstr(R"("event":"level_started","level":1)"));
    EXPECT_THAT(log, ::testing::HasSubstr(R"("event":"level_failed","level":1)"));
    EXPECT_THAT(log, ::testing::HasSubstr(R"("PreEndingBlockReadableIndex":-1)"));
    EXPECT_THAT(log, ::testing::HasSubstr(R"("level_id":"7")"));
}

TEST_F(GameManagerTest, OnlyTransactionsWithASourceAreReportedWithWholeAmounts) {
    ASSERT_TRUE(game.ReachMenu());
    PlayerWallet& wallet = *game.Game().MainWallet();
    // This amount goes into the balance but not into the log, which is why the next entry ends at
    // 340 and not at 300.
    wallet.ChangeCurrencyInternalScreen(40.0f, "", CurrencyAnimation::None, std::nullopt);
    wallet.ChangeCurrencyInternalScreen(300.7f, "EnemyKill", CurrencyAnimation::None, std::nullopt);
    wallet.ChangeCurrencyInternalScreen(-250.9f, "Upgrade", CurrencyAnimation::Text, std::nullopt);
    const std::string log = AnalyticsLog(game);
    // Each number is cut toward zero by itself. The balance goes from 40 to 340.7 and then to
    // 89.8, logged as 340 and 89, while the amounts are logged as 300 and -250. The logged numbers
    // therefore need not add up: 340 less 250 is 90.
    EXPECT_THAT(log, ::testing::HasSubstr(R"("amount":300,"finalAmount":340,"source":"EnemyKill")"));
    EXPECT_THAT(log, ::testing::HasSubstr(R"("amount":-250,"finalAmount":89,"source":"Upgrade")"));
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr(R"("amount":40)")));
}

TEST_F(GameManagerTest, WithoutLevelDataTheReportsCarryMinusOne) {
    game.Frame();
    LevelManager* levels = LevelManager::Instance();
    // Set while the game is still loading, so that the missing template is what it finds on the
    // way to the menu.
    levels->enableTestLevel = true;
    levels->testLevel = {99, "NoSuchLevel"};
    ASSERT_TRUE(game.ReachMenu());
    EXPECT_EQ(MarketingManager::GameStatus()->CurrentLevelUniqueID(), "-1");
}

TEST_F(GameManagerTest, ResettingTheSaveErasesEveryKey) {
    ASSERT_TRUE(game.ReachMenu());
    game.Game().FullyFinishGameplay();
    // Makes sure there is a key to erase, since otherwise the check after the reset would pass
    // without any work done.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("LinearLevelIndex"));
    game.Game().ResetSaveData();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LinearLevelIndex"));
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 0);
}

TEST_F(GameManagerTest, TheGameStandsStillWhileTheDebugPanelIsOpen) {
    engine::DebugOptionsService& debug = *engine::DebugOptionsService::Active();
    debug.Initialize();
    debug.Show();
    // No frame runs in this test, so Show and Hide have to change the time scale at once.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    debug.Hide();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, TheBackgroundDesaturationFollowsTheConfigurationEveryFrame) {
    // A value that differs from the configured one, so that the 0 read after the frame can only
    // come from the push.
    engine::ShaderGlobals::SetFloat(engine::ShaderGlobals::BackgroundDesaturation, 0.9f);
    game.Frame();
    // The first frame always pushes the configured value.
    EXPECT_EQ(engine::ShaderGlobals::GetFloat(engine::ShaderGlobals::BackgroundDesaturation, -1), 0.0f);
    // Changes the working copy in place and tells nobody, so the value must be read again on the
    // next frame.
    GameConfigs::Instance()->BackgroundDesaturation = 0.4f;
    game.Frame();
    EXPECT_FLOAT_EQ(engine::ShaderGlobals::GetFloat(engine::ShaderGlobals::BackgroundDesaturation, -1), 0.4f);
    game.scene->Quit();
    EXPECT_EQ(engine::ShaderGlobals::GetFloat(engine::ShaderGlobals::BackgroundDesaturation, -1), 0.0f);
}

TEST(GameManagerRemoteConfigTest, RemoteValuesReachTheWorkingCopyUnlessSwitchedOff) {
    for (bool disabled : {false, true}) {
        const std::filesystem::path saves = test::TestFolder("test_saves") / (disabled ? "disabled" : "enabled");
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        // Has to be in the save folder before the harness starts on it. The list is written as
        // text with underscores: "5_6" becomes 5 and 6.
        std::ofstream(saves / "remote_config.json") << R"({"StartingMoney": 999, "MathGateLimits": "5_6"})";
        MainSceneHarness game(test::ContentWithTestLevel(), saves);
        ASSERT_TRUE(game.built);
        // Has to be set before ReachMenu, because the remote values are applied on the way there.
        game.Game().disableRemoteConfig = disabled;
        ASSERT_TRUE(game.ReachMenu());
        const GameConfigs& working = *GameConfigs::Instance();
        EXPECT_EQ(working.StartingMoney, disabled ? 0 : 999) << disabled;
        EXPECT_EQ(working.MathGateLimits, (disabled ? std::vector<int>{20, 30, 40} : std::vector<int>{5, 6}));
        EXPECT_EQ(working.IsRemoteConfigApplied, !disabled);
        // The authored asset is never touched.
        EXPECT_EQ(GameContent::Active()->AuthoredGameConfigs().StartingMoney, 0);
    }
}

}  // namespace
