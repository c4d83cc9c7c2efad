// The shipped first level played with the finger off the screen (its mini game left by the exit
// button), its second row too strong for the gun: the runner dies there, and the row reached is kept as the high score — across runs of
// the game — and marked by its sign on the next level's pre-ending road.

#include "ending/PreEndingSplineRoad.h"
#include "engine/core/GameObject.h"
#include "game/GameplayController.h"
#include "game/HighScoreTracker.h"
#include "game/LevelManager.h"
#include "game/MainSceneHarness.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <gtest/gtest.h>

namespace {

using test::MainSceneHarness;

PreEndingSplineRoad* PreEndingRoad() {
    RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
    return dynamic_cast<PreEndingSplineRoad*>(level->roadManager()->PreEndingRoad());
}

TEST(HighScoreScenarioTest, TheRowOfADeathIsKeptAcrossRunsAndSignedOnTheRoad) {
    const std::filesystem::path saves = test::TestFolder("test_saves");
    std::filesystem::remove_all(saves);
    const std::filesystem::path content = test::ContentWithConfigs({{"PreEndingRoadBreakableHealth", {1, 1000}}});
    {
        MainSceneHarness game(content, saves);
        ASSERT_TRUE(game.built);
        ASSERT_TRUE(game.ReachMenu());
        EXPECT_FALSE(HighScoreTracker::HasRecordedAnyHighScore());
        bool finished = false;
        bool success = true;
        game.Game().gameplayController->OnGameplayFinished.Subscribe([&](bool result) {
            finished = true;
            success = result;
        });
        game.Game().StartGameplay();
        // The level's mini game waits for a player; leave it by its button as one would.
        GameplayController& gameplay = *game.Game().gameplayController;
        bool leftMiniGame = false;
        ASSERT_TRUE(game.FramesUntil(
            [&] {
                if (!leftMiniGame && gameplay.CurrentStage() == GameplayStage::MiniGame) {
                    gameplay.ForceExitMiniGameRoutine();
                    leftMiniGame = true;
                }
                return finished;
            },
            60 * 120));
        EXPECT_FALSE(success);
        EXPECT_EQ(HighScoreTracker::PreEndingHighscoreDepthIndex(), 1);
        EXPECT_EQ(GameplayController::FullyFinishedLevelCount(), 0);
    }
    MainSceneHarness again(content, saves);
    ASSERT_TRUE(again.built);
    ASSERT_TRUE(again.ReachMenu());
    EXPECT_EQ(HighScoreTracker::PreEndingHighscoreDepthIndex(), 1);
    engine::GameObject* sign = nullptr;
    for (engine::Transform* child : LevelManager::Instance()->CurrentRunnerLevelInstance()->transform().children()) {
        if (child->gameObject().name() == "HighScoreSign") sign = &child->gameObject();
    }
    ASSERT_NE(sign, nullptr);
    EXPECT_LT(glm::distance(sign->transform().position(), PreEndingRoad()->GetPositionForDepth(1)), 1e-3f);
}

}  // namespace
