#include "MainSceneHarness.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

using test::MainSceneHarness;

std::string LevelText(const MainSceneHarness& game) {
    return game.scene->FindObjectOfType<UIManager>()->levelText->text();
}

// The shipped content, as volleyrun runs it headless.
TEST(MainSceneScenarioTest, StartsIntoTheMenuOfTheFirstLevelAndKeepsProgressAcrossRuns) {
    const std::filesystem::path saves = test::TestFolder("test_saves");
    std::filesystem::remove_all(saves);
    {
        MainSceneHarness game({}, saves);
        ASSERT_TRUE(game.built);
        game.Frames(210);  // 3.5 s
        EXPECT_EQ(game.Game().CurrentGameState(), GameState::Menu);
        EXPECT_EQ(LevelText(game), "Level 1");
        game.Game().StartGameplay();
        game.Frames(30);
        game.Game().gameplayController->FinishGameplay(true);
        game.Game().FullyFinishGameplay();
        EXPECT_EQ(LevelManager::LinearLevelIndex(), 1);
    }
    MainSceneHarness again({}, saves);
    ASSERT_TRUE(again.built);
    ASSERT_TRUE(again.ReachMenu());
    EXPECT_EQ(LevelManager::LinearLevelIndex(), 1);
    EXPECT_EQ(LevelText(again), "Level 2");
}

}  // namespace
