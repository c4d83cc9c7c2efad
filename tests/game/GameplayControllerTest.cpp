/*
 * Plays levels in the real main scene to check how a run ends, what it counts and what the scene
 * around the road looks like. ContentWithTestLevel takes the length of the road, which the
 * expected distances and counts are worked out from. The controller tests share a fixture that is
 * already at the menu with the level loaded. The environment tests build their own harness
 * instead, because placement settings have to be changed after the first frame and before
 * ReachMenu loads the level.
 */
#include "game/GameplayController.h"

#include "MainSceneHarness.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "game/EnvironmentManager.h"
#include "game/GameContent.h"
#include "game/LevelThemeConfigs.h"
#include "game/HighScoreTracker.h"
#include "game/LevelManager.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "squad/SkillBase.h"
#include "ui/LevelProgressWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using test::MainSceneHarness;

// Adds nothing to its base, since the merge is checked only by which pointers come back and in
// what order.
struct Skill final : SkillBase {};

TEST(GameplayControllerSkillsTest, MiniGameCardsShowEachSkillOnceAtItsLastPlace) {
    Skill a, b, c;
    using List = std::vector<SkillBase*>;
    // The two lists join to a, b, b, c, and the earlier b is dropped.
    EXPECT_EQ(GameplayController::MergeConsumedAndActiveSkills({&a, &b}, {&b, &c}), (List{&a, &b, &c}));
    // Tells the last place from the first: keeping the first b would give b, a.
    EXPECT_EQ(GameplayController::MergeConsumedAndActiveSkills({&b, &a, &b}, {}), (List{&a, &b}));
    EXPECT_EQ(GameplayController::MergeConsumedAndActiveSkills({}, {&c, &c}), (List{&c}));
}

class GameplayControllerTest : public ::testing::Test {
protected:
    // A road short enough to run to its end within a few seconds.
    GameplayControllerTest() : game(test::ContentWithTestLevel(20.0f)) {
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
        // Only borrowed: the game owns the controller, so this pointer is good for as long as the
        // harness lives.
        gameplay = game.Game().gameplayController.get();
    }

    MainSceneHarness game;
    GameplayController* gameplay = nullptr;
};

TEST_F(GameplayControllerTest, RunningPastTheLastRoadCompletesTheLevelAndClearsTheHighScore) {
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::Runner);
    // The runner already stands 5 along the road of 20, so 15 are left to run.
    EXPECT_NEAR(gameplay->MainPlayerController()->runnerFollower()->ActiveRoadDistance(), 5.0f, 0.01f);
    // Plants a record, so that the check for a cleared high score has something to clear.
    engine::PlayerPrefs::SetInt("PreEndingHighscoreDepthIndex", 4);
    std::vector<bool> results;
    gameplay->OnGameplayFinished.Subscribe([&](bool success) { results.push_back(success); });

    game.Game().StartGameplay();
    EXPECT_TRUE(gameplay->IsActive());
    // The limit of 600 frames turns a level that never ends into a failure and not a hang.
    ASSERT_TRUE(game.FramesUntil([&] { return !results.empty(); }, 600));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(gameplay->IsActive());
    EXPECT_EQ(GameplayController::FullyFinishedLevelCount(), 1);
    EXPECT_FALSE(HighScoreTracker::HasRecordedAnyHighScore());
    EXPECT_EQ(game.Game().CurrentGameState(), GameState::FinishSuccess);

    game.Game().FullyFinishGameplay();
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::Runner);
    // The level was counted when the run ended, so finishing it fully must not count it a second
    // time.
    EXPECT_EQ(GameplayController::FullyFinishedLevelCount(), 1);
}

TEST_F(GameplayControllerTest, ADeathEndsTheLevelOneRealSecondLaterStillCountingMoneyMeanwhile) {
    game.Game().StartGameplay();
    PlayerWallet& wallet = *game.Game().MainWallet();
    wallet.ChangeCurrencyInternalScreen(25.0f, "EnemyKill", CurrencyAnimation::None, std::nullopt);
    std::vector<bool> results;
    gameplay->OnGameplayFinished.Subscribe([&](bool success) { results.push_back(success); });
    gameplay->MainPlayerController()->Die();
    // Taken at 60 frames a second, 30 frames are half a real second and 65 are just over one. On
    // the scaled clock those 65 frames would come to about 0.54 s, so a delay on game time would
    // still be waiting.
    engine::Time::SetTimeScale(0.5f);  // the delay runs on real time
    game.Frames(30);
    wallet.ChangeCurrencyInternalScreen(5.0f, "EnemyKill", CurrencyAnimation::None, std::nullopt);
    EXPECT_TRUE(results.empty());
    game.Frames(35);
    // The time scale is global, so it is put back before the checks and the rest of the test.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The 25 earned before the death and the 5 earned during the delay.
    EXPECT_FLOAT_EQ(gameplay->EarnedSoftCurrencyInLevel(), 30.0f);
    // After the result nothing more counts for the level.
    wallet.ChangeCurrencyInternalScreen(5.0f, "EnemyKill", CurrencyAnimation::None, std::nullopt);
    EXPECT_FLOAT_EQ(gameplay->EarnedSoftCurrencyInLevel(), 30.0f);
    EXPECT_EQ(GameplayController::FullyFinishedLevelCount(), 0);
}

TEST_F(GameplayControllerTest, InitializedTwiceItStillCountsEachEarningOnce) {
    // The fixture's controller is already initialized. If this call added a second subscription to
    // the wallet, the 25 below would be counted as 50.
    gameplay->Initialize();
    game.Game().StartGameplay();
    game.Game().MainWallet()->ChangeCurrencyInternalScreen(25.0f, "EnemyKill", CurrencyAnimation::None, std::nullopt);
    EXPECT_FLOAT_EQ(gameplay->EarnedSoftCurrencyInLevel(), 25.0f);
}

TEST_F(GameplayControllerTest, TheMathGateLimitStepIsSavedAndUnloadingEndsInStageNone) {
    gameplay->IncreaseMathGateLimitIndex();
    gameplay->IncreaseMathGateLimitIndex();
    // Two steps from a fresh save give 2, read from the save itself and not from the controller.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MathGateLimitIndex"), 2);
    gameplay->UnloadGameplay();
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::None);
    // Unloading drops the player, so callers must expect null here once no level is loaded.
    EXPECT_EQ(gameplay->MainPlayerController(), nullptr);
}

TEST(EnvironmentManagerTest, DecorationLinesBothSidesEvenlyAndGoesWithTheLevel) {
    MainSceneHarness game(test::ContentWithTestLevel(100.0f));
    ASSERT_TRUE(game.built);
    game.Frame();
    EnvironmentManager& environment = *game.Game().gameplayController->environmentManager;
    environment.placement = EnvironmentManager::Placement::Both;
    environment.forwardInterval = 10.0f;
    environment.sideDistance = 2.0f;
    environment.heightMin = environment.heightMax = 0.0f;
    // Without randomness the positions can be worked out exactly.
    environment.forwardIntervalRandomness = environment.sideDistanceRandomness = 0.0f;
    ASSERT_TRUE(game.ReachMenu());

    const auto& assets = environment.EnvironmentAssets();
    // A road of 100 at intervals of 10 takes 10 decorations a side, at 0 to 90, and both sides are
    // lined.
    ASSERT_EQ(assets.size(), 20u);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const glm::vec3 p = assets[i]->transform().position();
        // The first ten stand on the left and the next ten on the right. Half the road's width of
        // 6 plus the side distance of 2 puts them 5 from the middle.
        const float side = i < 10 ? -1.0f : 1.0f;  // the road runs along +z, 6 wide
        EXPECT_NEAR(p.x, side * 5.0f, 1e-3f) << i;
        // The remainder starts the count again for the second side, so items 3 and 13 both stand
        // at 30.
        EXPECT_NEAR(p.z, 10.0f * static_cast<float>(i % 10), 1e-2f) << i;
    }
    game.Game().gameplayController->UnloadGameplay();
    EXPECT_TRUE(environment.EnvironmentAssets().empty());
}

// However long the road is against the interval (a remote or debug value may be tiny), a side
// takes a bounded number of decorations, spread over the whole road.
TEST(EnvironmentManagerTest, ALongRoadForItsIntervalIsLinedByABoundedNumber) {
    MainSceneHarness game(test::ContentWithTestLevel(100.0f));
    ASSERT_TRUE(game.built);
    game.Frame();
    EnvironmentManager& environment = *game.Game().gameplayController->environmentManager;
    environment.placement = EnvironmentManager::Placement::Left;
    environment.forwardInterval = 1e-5f;  // ten million a side
    environment.forwardIntervalRandomness = 0.0f;
    ASSERT_TRUE(game.ReachMenu());

    const auto& assets = environment.EnvironmentAssets();
    ASSERT_EQ(assets.size(), static_cast<std::size_t>(EnvironmentManager::MaxDecorationsPerSide));
    EXPECT_NEAR(assets.front()->transform().position().z, 0.0f, 1e-3f);
    // The wide tolerance leaves room for the last decoration to stand one spacing short of the
    // end.
    EXPECT_NEAR(assets.back()->transform().position().z, 100.0f, 0.5f);
}

// The road runs on out of sight both ways: scenery stretches, not roads of the level.
TEST(EnvironmentManagerTest, PlainRoadStretchesBeforeTheStartAndPastTheEndGoWithTheLevel) {
    MainSceneHarness game(test::ContentWithTestLevel(100.0f));
    ASSERT_TRUE(game.built);
    game.Frame();
    EnvironmentManager& environment = *game.Game().gameplayController->environmentManager;
    environment.approachLength = 30.0f;
    environment.runOutLength = 50.0f;
    ASSERT_TRUE(game.ReachMenu());

    const auto& stretches = environment.RoadExtensions();
    ASSERT_EQ(stretches.size(), 2u);
    const auto far = [](const engine::GameObject& stretch) {
        // Takes a local point through the object's rotation and scale, so the result shows where
        // the stretch really ends and not just where it is placed.
        return stretch.transform().TransformPoint({0.0f, 0.0f, -1.0f});  // the template's far end
    };
    EXPECT_NEAR(glm::distance(stretches[0]->transform().position(), glm::vec3(0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(far(*stretches[0]).z, -30.0f, 1e-3f) << "back from the start";
    // The second stretch begins where the level's road ends, at 100, and its 50 bring it to 150.
    EXPECT_NEAR(glm::distance(stretches[1]->transform().position(), glm::vec3(0, 0, 100)), 0.0f, 1e-3f);
    EXPECT_NEAR(far(*stretches[1]).z, 150.0f, 1e-3f) << "on past the end";
    const RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
    EXPECT_FLOAT_EQ(level->roadManager()->TotalRoadLength(), 100.0f) << "the level's road is as long as before";

    game.Game().gameplayController->UnloadGameplay();
    EXPECT_TRUE(environment.RoadExtensions().empty());
}

// The heads-up display says which level this is and how far along its road the runner is.
TEST(LevelProgressWidgetTest, TheBarFillsWithTheWayAlongTheRoad) {
    struct Case {
        float distance;
        float length;
        float progress;
    };
    // Progress is held between 0 and 1: 130 of 100 gives 1 and -5 gives 0. A road of length 0
    // gives 0 and not a division by zero.
    for (const Case c : {Case{0, 100, 0}, Case{25, 100, 0.25f}, Case{130, 100, 1}, Case{-5, 100, 0}, Case{5, 0, 0}}) {
        EXPECT_FLOAT_EQ(LevelProgressWidget::Progress(c.distance, c.length), c.progress) << c.distance << " of " << c.length;
    }
    MainSceneHarness game(test::ContentWithTestLevel(100.0f));
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.ReachMenu());
    auto* widget = game.scene->FindObjectOfType<LevelProgressWidget>();
    ASSERT_NE(widget, nullptr);
    game.Game().StartGameplay();
    game.Frames(120);
    EXPECT_EQ(widget->levelText->text(), "Level 1");
    // A runner standing 5 along a road of 100 already shows 0.05, so only a larger value proves
    // that the bar moved.
    EXPECT_GT(widget->progressFill->fillAmount(), 0.05f);
    EXPECT_LT(widget->progressFill->fillAmount(), 1.0f);
    // The level is read from the save only when the save changed, and then on the next frame.
    LevelManager::SetLinearLevelIndex(4);
    // The saved index is now 4, shown as "Level 5" because the text counts from 1.
    game.Frame();
    EXPECT_EQ(widget->levelText->text(), "Level 5");
}

// The level's theme dresses the sky and the roadside; without one the main scene's look is back.
TEST(EnvironmentManagerTest, ALevelsThemeDressesTheSkyAndTheRoadside) {
    const auto content = test::ContentWithTestLevel(100.0f);
    // Replaces the level list before the harness loads the folder. The temporary stream closes
    // with the statement, so the file is complete by then.
    std::ofstream(content / "configs" / "levels.json") << R"([{"ID": 7, "LevelTemplate": "TestLevel", "Theme": "Frost"}])";
    MainSceneHarness game(content);
    ASSERT_TRUE(game.built);
    game.Frame();
    engine::Camera& camera = *engine::Camera::Main();
    // Copies, taken before ReachMenu applies the theme. References would follow the theme and make
    // the last checks meaningless.
    const engine::Color authoredTop = camera.skyTopColor;
    EnvironmentManager& environment = *game.Game().gameplayController->environmentManager;
    const std::vector<std::string> authoredTemplates = environment.environmentAssetTemplates;
    ASSERT_TRUE(game.ReachMenu());

    const LevelThemeConfigs* frost = GameContent::Active()->FindLevelTheme("Frost");
    ASSERT_NE(frost, nullptr);
    EXPECT_EQ(camera.skyTopColor, frost->skyboxColorTop);
    EXPECT_EQ(camera.skyBottomColor, frost->skyboxColorBottom);
    EXPECT_EQ(camera.fogColor, frost->fogColor);
    // An empty list would let the loop below pass without checking a single decoration.
    ASSERT_FALSE(environment.EnvironmentAssets().empty());
    for (const auto& decoration : environment.EnvironmentAssets()) {
        const auto& allowed = frost->environmentAssetTemplates;
        // Relies on a decoration carrying the name of the template it was made from.
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), decoration->name()), allowed.end()) << decoration->name();
    }

    // A null theme stands for a level that names none, and brings back the values the scene had
    // before.
    environment.ApplyTheme(nullptr);
    EXPECT_EQ(camera.skyTopColor, authoredTop);
    EXPECT_EQ(environment.environmentAssetTemplates, authoredTemplates);
}

}  // namespace
