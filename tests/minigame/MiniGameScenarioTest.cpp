#include "game/MainSceneHarness.h"

#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/ItemConsumeStation.h"
#include "minigame/MiniGameChipItem.h"
#include "minigame/MiniGameDisplay.h"
#include "minigame/MiniGamePanel.h"
#include "runner/CameraController.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerFollowerBase.h"
#include "runner/RunnerLevel.h"
#include "squad/SkillManager.h"
#include "ui/GameplayPanel.h"
#include "ui/TutorialDragDropWidget.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using test::MainSceneHarness;

// The game's content with one level: 30 straight units with two chips, the mini-game road, then
// 30 more straight units.
std::filesystem::path ContentWithMiniGameLevel() {
    const std::filesystem::path folder = test::ContentWithTestLevel();
    std::ofstream(folder / "configs" / "levels.json") << R"([{"ID": 9, "LevelTemplate": "MiniGameLevel"}])";
    std::ofstream(folder / "levels" / "MiniGameLevel.json") << R"({
        "components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
        "children": [
          {"name": "Roads", "components": [{"type": "RoadManager"}], "children": [
            {"name": "Before", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
              {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 30], "width": 6}]}}]},
            {"template": "ChipMiniGameRoad", "name": "MiniGame"},
            {"name": "After", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
              {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 30], "width": 6}]}}]}
          ]},
          {"name": "Chips", "components": [{"type": "MiniGameItemManager"}], "children": [
            {"template": "MiniGameChip_Common",
             "components": [{"type": "RunnerLevelObjectTransform", "fields": {"roadDistance": 12}}]},
            {"template": "MiniGameChip_Rare",
             "components": [{"type": "RunnerLevelObjectTransform", "fields": {"roadDistance": 20, "roadOffset": 0.4}}]}
          ]}
        ]
    })";
    return folder;
}

class MiniGameScenarioTest : public ::testing::Test {
protected:
    explicit MiniGameScenarioTest(std::filesystem::path saves = {}) : game(ContentWithMiniGameLevel(), saves) {
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
        gameplay = game.Game().gameplayController.get();
        gameplay->OnGameplayStageChanged.Subscribe([this](GameplayStage stage) { stages.push_back(stage); });
    }

    MainPlayerController& Player() const { return *gameplay->MainPlayerController(); }
    RunnerFollowerBase& Follower() const { return *Player().runnerFollower(); }
    ChipMiniGame& MiniGame() const {
        RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
        return *dynamic_cast<ChipMiniGame*>(level->AllMiniGames().front().get());
    }
    void MiniGameRoadSpan(float& start, float& end) const {
        LevelManager::Instance()->CurrentRunnerLevelInstance()->roadManager()->GetStartEndDistanceForRoad(
            MiniGame().road(), start, end);
    }
    bool RunIntoMiniGame() {
        game.Game().StartGameplay();
        return game.FramesUntil([this] { return gameplay->CurrentStage() == GameplayStage::MiniGame; }, 60 * 10);
    }
    void TapButton(engine::Button& button) {
        // Where the button is now: the UI lays itself out only when the pointer does something.
        engine::UiLayout::Refresh(*game.scene);
        const auto corners = engine::RectTransform::Of(button.gameObject()).GetWorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        game.Tap(centre.x, centre.y);
    }

    MainSceneHarness game;
    GameplayController* gameplay = nullptr;
    std::vector<GameplayStage> stages;
};

TEST_F(MiniGameScenarioTest, EnteringTheMiniGameStopsTheRunnerAtItsPlaceAndThePlayButtonResumesTheRun) {
    ASSERT_TRUE(RunIntoMiniGame());
    EXPECT_EQ(stages, (std::vector<GameplayStage>{GameplayStage::MiniGame}));
    float start = 0;
    float end = 0;
    MiniGameRoadSpan(start, end);
    EXPECT_NEAR(Follower().ActiveRoadDistance(), start + MiniGame().PlayerStationaryPointDistance(), 0.05f);
    EXPECT_FALSE(Player().IsActive());
    EXPECT_TRUE(MiniGame().IsActive());
    game.Frames(60);
    EXPECT_NEAR(Follower().ActiveRoadDistance(), start + MiniGame().PlayerStationaryPointDistance(), 0.05f);

    // Nothing to place (no skills exist in this run): the play button works at once.
    engine::Button& play = *MiniGame().miniGameDisplay->PlayButton();
    ASSERT_TRUE(play.IsInteractable());
    TapButton(play);
    EXPECT_FALSE(MiniGame().IsActive());
    EXPECT_TRUE(Player().IsActive());
    // The runner's framing at once, while the stage stays MiniGame until the next road.
    EXPECT_EQ(stages, (std::vector<GameplayStage>{GameplayStage::MiniGame, GameplayStage::Runner}));
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::MiniGame);
    ASSERT_TRUE(game.FramesUntil([&] { return Follower().ActiveRoadDistance() > end + 0.5f; }, 60 * 10));
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::Runner);
    EXPECT_EQ(stages.back(), GameplayStage::Runner);
    EXPECT_EQ(stages.size(), 3u);
}

TEST_F(MiniGameScenarioTest, TheExitButtonEndsTheMiniGameAndItsRoadIsOrdinaryAfterwards) {
    ASSERT_TRUE(RunIntoMiniGame());
    auto* panel = game.scene->FindObjectOfType<MiniGamePanel>();
    ASSERT_TRUE(panel && panel->IsShown());
    game.Frames(2);
    engine::Button& exit = *panel->miniGameExitButton;
    ASSERT_TRUE(exit.IsInteractable());
    TapButton(exit);
    EXPECT_TRUE(Player().IsActive());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(stages.back(), GameplayStage::Runner);
    // The mini game lasts until its road is left.
    EXPECT_TRUE(MiniGame().IsActive());
    float start = 0;
    float end = 0;
    MiniGameRoadSpan(start, end);
    ASSERT_TRUE(game.FramesUntil([&] { return Follower().ActiveRoadDistance() > end + 0.5f; }, 60 * 10));
    EXPECT_FALSE(MiniGame().IsActive());
    // Back onto its road: an ordinary road now.
    Follower().TeleportToPosition(start + 2.0f, 0.0f);
    game.Frames(3);
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::Runner);
    EXPECT_FALSE(MiniGame().IsActive());
}

TEST_F(MiniGameScenarioTest, PassedChipsAreCollectedAndCarriedToTheStation) {
    game.Game().StartGameplay();
    RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
    std::vector<MiniGameChipItem*> chips = level->gameObject().GetComponentsInChildren<MiniGameChipItem>(true);
    ASSERT_EQ(chips.size(), 2u);
    ASSERT_TRUE(game.FramesUntil([this] { return Follower().ActiveRoadDistance() > 12.5f; }, 60 * 10));
    EXPECT_TRUE(chips[0]->IsCollected());
    EXPECT_FALSE(chips[1]->IsCollected());
    ASSERT_TRUE(game.FramesUntil([&] { return MiniGame().itemConsumeStation->CollectedItemCount() == 2; }, 60 * 10));
}

TEST_F(MiniGameScenarioTest, TheTutorialHandShowsHalfASecondIntoTheFirstMiniGameUntilACardChanges) {
    auto* widget = game.scene->FindObjectOfType<TutorialDragDropWidget>(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(GameplayPanel::IsTutorialPassed());
    ASSERT_TRUE(RunIntoMiniGame());
    game.Frames(20);
    EXPECT_FALSE(widget->gameObject().activeSelf());
    game.Frames(20);
    EXPECT_TRUE(widget->gameObject().activeSelf());
    // The hand starts over the first card place (as the camera saw it a few frames ago, while
    // still easing into the mini game's framing).
    const glm::vec3 firstPlace = MiniGame().chipPlacementPoints.front()->transform().position();
    engine::Camera* camera = gameplay->cameraController->GameCamera();
    const glm::vec3 onScreen = camera->WorldToScreenPoint(firstPlace);
    EXPECT_NEAR(widget->transform().position().x, onScreen.x, 20.0f);
    EXPECT_NEAR(widget->transform().position().y, onScreen.y, 20.0f);
    // A card placed or taken back: passed, for good.
    gameplay->skillManager->OnReadyToUseSkillCountUpdated.Raise(true);
    EXPECT_FALSE(widget->gameObject().activeSelf());
    EXPECT_TRUE(GameplayPanel::IsTutorialPassed());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameplayPanel::TutorialPrefKey), 1);
}

class MiniGameTutorialPassedTest : public MiniGameScenarioTest {
protected:
    MiniGameTutorialPassedTest() : MiniGameScenarioTest(PassedSaves()) {}
    static std::filesystem::path PassedSaves() {
        const std::filesystem::path saves = test::TestFolder("test_saves");
        std::filesystem::remove_all(saves);
        {
            MainSceneHarness first(test::ContentWithTestLevel(), saves);
            engine::PlayerPrefs::SetInt(GameplayPanel::TutorialPrefKey, 1);
        }
        return saves;
    }
};

TEST_F(MiniGameTutorialPassedTest, APassedTutorialNeverShowsAgainAfterARestart) {
    auto* widget = game.scene->FindObjectOfType<TutorialDragDropWidget>(true);
    ASSERT_TRUE(RunIntoMiniGame());
    game.Frames(90);
    EXPECT_FALSE(widget->gameObject().activeSelf());
}

}  // namespace
