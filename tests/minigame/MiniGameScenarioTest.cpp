/*
 * Plays the main scene on a generated level and follows a mini game from the run-up to the road
 * after it. The runner collects the chips it passes and is stopped on the mini-game road, where
 * each collected chip and each skill already active becomes a card on the table. Tests drag cards
 * onto the main gun's slots, which fills the skill manager's ready list, and then press play or
 * exit, which makes those skills active and sets the runner going. Gun, camera and cards move over
 * several frames, so tests run frames between steps to let them settle.
 */
#include "game/MainSceneHarness.h"

#include "engine/physics/Collider.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "minigame/ChipCard.h"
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
#include "squad/GunSlotHandler.h"
#include "squad/PetGunController.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"
#include "ui/GameplayPanel.h"
#include "ui/TutorialDragDropWidget.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using test::MainSceneHarness;

// The game's content with one level: 30 straight units with two chips (or none), the mini-game
// road, then 30 more straight units.
std::filesystem::path ContentWithMiniGameLevel(bool withChips = true) {
    const std::filesystem::path folder = test::ContentWithTestLevel();
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before the harness loads them.
    std::ofstream(folder / "configs" / "levels.json") << R"([{"ID": 9, "LevelTemplate": "MiniGameLevel"}])";
    // The chips' block brings its own leading comma, so the children array stays valid JSON with
    // or without it. Each road's points count from that road's own start, which is why the last
    // one begins at 0 again.
    std::ofstream(folder / "levels" / "MiniGameLevel.json") << R"({
        "components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
        "children": [
          {"name": "Roads", "components": [{"type": "RoadManager"}], "children": [
            {"name": "Before", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
              {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 30], "width": 6}]}}]},
            {"template": "ChipMiniGameRoad", "name": "MiniGame"},
            {"name": "After", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
              {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 30], "width": 6}]}}]}
          ]})" + std::string(withChips ? R"(,
          {"name": "Chips", "components": [{"type": "MiniGameItemManager"}], "children": [
            {"template": "MiniGameChip_Common",
             "components": [{"type": "RunnerLevelObjectTransform", "fields": {"roadDistance": 12}}]},
            {"template": "MiniGameChip_Rare",
             "components": [{"type": "RunnerLevelObjectTransform", "fields": {"roadDistance": 20, "roadOffset": 0.4}}]}
          ]})" : "") + R"(
        ]
    })";
    return folder;
}

class MiniGameScenarioTest : public ::testing::Test {
protected:
    // The level is written while the harness's arguments are evaluated, so it exists before the
    // game starts. The defaults serve the plain fixture; the derived ones pass their own saves or
    // leave out the chips.
    explicit MiniGameScenarioTest(std::filesystem::path saves = {}, bool withChips = true)
        : game(ContentWithMiniGameLevel(withChips), saves) {
        // EXPECT is used because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(game.built);
        EXPECT_TRUE(game.ReachMenu());
        gameplay = game.Game().gameplayController.get();
        // Subscribed only once the menu is reached, so stage changes during start-up are not in
        // the log.
        gameplay->OnGameplayStageChanged.Subscribe([this](GameplayStage stage) { stages.push_back(stage); });
    }

    MainPlayerController& Player() const { return *gameplay->MainPlayerController(); }
    RunnerFollowerBase& Follower() const { return *Player().runnerFollower(); }
    // Looks the mini game up afresh on each call. It needs a loaded level whose first mini game is
    // a ChipMiniGame, and the reference lasts only as long as that level.
    ChipMiniGame& MiniGame() const {
        RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
        return *dynamic_cast<ChipMiniGame*>(level->AllMiniGames().front().get());
    }
    void MiniGameRoadSpan(float& start, float& end) const {
        LevelManager::Instance()->CurrentRunnerLevelInstance()->roadManager()->GetStartEndDistanceForRoad(
            MiniGame().road(), start, end);
    }
    // Gives up after 600 frames and returns false, so callers assert on the result before they
    // touch the table.
    bool RunIntoMiniGame() {
        game.Game().StartGameplay();
        return game.FramesUntil([this] { return gameplay->CurrentStage() == GameplayStage::MiniGame; }, 60 * 10);
    }
    std::vector<MiniGameChipItem*> Chips() const {
        return LevelManager::Instance()->CurrentRunnerLevelInstance()->gameObject().GetComponentsInChildren<MiniGameChipItem>(
            true);
    }
    ChipCard& Card(std::size_t i) const { return *MiniGame().PlacedCards()[i]; }
    std::vector<SkillBase*> TableSkills() const {
        std::vector<SkillBase*> table;
        for (const auto& card : MiniGame().PlacedCards()) table.push_back(card->chipSkill());
        return table;
    }
    PetGunController& MainGun() const { return *Player().squadManager()->MainPetGunController(); }
    // Valid only for the camera's present place, so it is worked out right before a press and not
    // kept while the camera moves.
    glm::vec2 ScreenOf(const glm::vec3& world) const {
        return glm::vec2(gameplay->cameraController->GameCamera()->WorldToScreenPoint(world));
    }
    void TapWorld(const glm::vec3& world) {
        const glm::vec2 at = ScreenOf(world);
        game.Tap(at.x, at.y);
    }
    // Presses on the card, slides to the slot's box over a few frames and lets go there, then
    // waits for the card to settle.
    void DragCardToSlot(ChipCard& card, std::size_t slot) {
        // The collider a drop has to hit sits on the parent of the slot's card holder, not on the
        // holder itself.
        const engine::Transform* anchor = MainGun().GunSlotHandlers()[slot]->ChipCardParentSlot()->transform().parent();
        const glm::vec2 from = ScreenOf(card.transform().position());
        // Both ends are projected once, before the press, so the camera and the gun should be at
        // rest by now or the release misses the box.
        const glm::vec2 to = ScreenOf(anchor->gameObject().GetComponent<engine::Collider>()->bounds().center);
        game.Frame([&] { engine::Input::PointerPressed(from.x, from.y); });
        for (int i = 1; i <= 12; ++i) {
            const glm::vec2 at = glm::mix(from, to, static_cast<float>(i) / 12);
            game.Frame([&] { engine::Input::PointerMoved(at.x, at.y); });
        }
        game.Frame([&] { engine::Input::PointerReleased(to.x, to.y); });
        // The wait also covers a slide home after a refused drop. The handler picks nothing while
        // a card is returning, so the next drag would otherwise fail.
        game.Frames(40);
    }
    void TapButton(engine::Button& button) {
        // Where the button is now: the UI lays itself out only when the pointer does something.
        engine::UiLayout::Refresh(*game.scene);
        const auto corners = engine::RectTransform::Of(button.gameObject()).GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their mean is the button's centre.
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        game.Tap(centre.x, centre.y);
    }

    MainSceneHarness game;
    GameplayController* gameplay = nullptr;
    std::vector<GameplayStage> stages;
};

TEST_F(MiniGameScenarioTest, EnteringTheMiniGameStopsTheRunnerAndLaysTheChipsSkillsOnTheTable) {
    ASSERT_TRUE(RunIntoMiniGame());
    EXPECT_EQ(stages, (std::vector<GameplayStage>{GameplayStage::MiniGame}));
    float start = 0;
    float end = 0;
    MiniGameRoadSpan(start, end);
    EXPECT_NEAR(Follower().ActiveRoadDistance(), start + MiniGame().PlayerStationaryPointDistance(), 0.05f);
    EXPECT_FALSE(Player().IsActive());
    game.Frames(60);
    // Checked again 60 frames later to show that the runner stays put and was not just passing the
    // point.
    EXPECT_NEAR(Follower().ActiveRoadDistance(), start + MiniGame().PlayerStationaryPointDistance(), 0.05f);
    // Each chip became a skill of its tier, and a card, in the order the chips arrived.
    std::vector<MiniGameChipItem*> chips = Chips();
    ASSERT_EQ(chips.size(), 2u);
    for (MiniGameChipItem* chip : chips) {
        ASSERT_NE(chip->Skill(), nullptr);
        EXPECT_EQ(chip->Skill()->tier, chip->skillTier);
    }
    // Handed out since the mini game was entered: none yet (entering starts a new round).
    EXPECT_TRUE(gameplay->skillManager->CollectedSkills().empty());
    EXPECT_EQ(TableSkills(), (std::vector<SkillBase*>{chips[0]->Skill(), chips[1]->Skill()}));
    // Fewer cards than slots: play waits for the table to be empty.
    EXPECT_FALSE(MiniGame().miniGameDisplay->PlayButton()->IsInteractable());
    // The main gun shows at the mini game's stationary point, where its slots can be reached.
    EXPECT_EQ(MainGun().transform().parent(), &MiniGame().PlayerStationaryPoint()->transform());
}

TEST_F(MiniGameScenarioTest, CardsDraggedOntoTheSlotsAreTheSkillsThePlayButtonStarts) {
    ASSERT_TRUE(RunIntoMiniGame());
    game.Frames(40);  // the gun settles at its place
    SkillManager& skills = *gameplay->skillManager;
    const std::vector<SkillBase*> table = TableSkills();
    ASSERT_EQ(table.size(), 2u);
    engine::Button& play = *MiniGame().miniGameDisplay->PlayButton();

    DragCardToSlot(Card(0), 0);
    // The ready list follows the cards in the slots, and later checks show that it keeps the order
    // in which they were placed.
    EXPECT_EQ(skills.ReadyToUseSkills(), (std::vector<SkillBase*>{table[0]}));
    EXPECT_EQ(MainGun().GunSlotHandlers()[0]->PlacedChipCard(), &Card(0));
    EXPECT_FALSE(play.IsInteractable());
    // A drop on the taken slot sends the card home.
    DragCardToSlot(Card(1), 0);
    EXPECT_TRUE(Card(1).IsActive());
    EXPECT_EQ(skills.ReadyToUseSkills().size(), 1u);
    DragCardToSlot(Card(1), 2);
    EXPECT_EQ(skills.ReadyToUseSkills(), table);
    // Play needs an empty table and not full slots: slot 1 is still free here.
    EXPECT_TRUE(play.IsInteractable());

    // Tapped in its slot, a card goes back to the table and its skill leaves the ready list.
    TapWorld(Card(0).transform().position());
    game.Frames(25);
    EXPECT_TRUE(Card(0).IsActive());
    EXPECT_EQ(MainGun().GunSlotHandlers()[0]->PlacedChipCard(), nullptr);
    EXPECT_EQ(skills.ReadyToUseSkills(), (std::vector<SkillBase*>{table[1]}));
    EXPECT_FALSE(play.IsInteractable());
    // Placed again after the other card, but in a lower slot, which sets up the order check after
    // play.
    DragCardToSlot(Card(0), 1);
    ASSERT_TRUE(play.IsInteractable());

    TapButton(play);
    // Play ends the mini game at once, unlike the exit button, which leaves it active until its
    // road is left.
    EXPECT_FALSE(MiniGame().IsActive());
    EXPECT_TRUE(Player().IsActive());
    // Placement order decides, not slot order: card 0 sits in slot 1 and card 1 in slot 2, yet
    // card 1 comes first because it has been in its slot longer.
    EXPECT_EQ(skills.ActiveSkills(), (std::vector<SkillBase*>{table[1], table[0]}));
    EXPECT_EQ(MiniGame().CardsInSlots(), 2);
    // The runner's framing at once, while the stage stays MiniGame until the next road.
    EXPECT_EQ(stages, (std::vector<GameplayStage>{GameplayStage::MiniGame, GameplayStage::Runner}));
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::MiniGame);
    float start = 0;
    float end = 0;
    MiniGameRoadSpan(start, end);
    // Half a unit past the end, so that the change of road has surely been handled.
    ASSERT_TRUE(game.FramesUntil([&] { return Follower().ActiveRoadDistance() > end + 0.5f; }, 60 * 10));
    EXPECT_EQ(gameplay->CurrentStage(), GameplayStage::Runner);
    // The third entry is the change raised on leaving the mini-game road; pressing play had
    // already raised the second.
    EXPECT_EQ(stages.size(), 3u);
    // The gun is back in the row.
    EXPECT_EQ(MainGun().transform().parent(), &Player().squadManager()->transform());
}

TEST_F(MiniGameScenarioTest, OnceEverySlotIsFullNoMoreCardGoesInAndTheExitButtonWorks) {
    // Three skills already in force join the two chips on the table: five cards, three slots.
    game.Game().StartGameplay();
    SkillManager& skills = *gameplay->skillManager;
    std::vector<SkillBase*> given;
    // Takes up to three Legendary skills and tops them up with Epic ones. The chips in this level
    // start as Common and Rare, so these are not the tiers they begin with.
    for (SkillBase* skill : skills.AllSkills()) {
        if (given.size() == 3) break;
        if (skill->tier == SkillTier::Legendary) given.push_back(skill);
    }
    for (SkillBase* skill : skills.AllSkills()) {
        if (given.size() < 3 && skill->tier == SkillTier::Epic) given.push_back(skill);
    }
    for (SkillBase* skill : given) skills.GiveSkill(*skill);
    ASSERT_TRUE(game.FramesUntil([this] { return gameplay->CurrentStage() == GameplayStage::MiniGame; }, 60 * 10));
    game.Frames(40);
    // Two cards from the chips and three from the skills given.
    ASSERT_EQ(MiniGame().PlacedCards().size(), 5u);
    // The active skills come after the chips', in their order, and were switched off.
    const std::vector<SkillBase*> table = TableSkills();
    EXPECT_EQ(std::vector<SkillBase*>(table.begin() + 2, table.end()), given);
    EXPECT_TRUE(skills.ActiveSkills().empty());
    auto* panel = game.scene->FindObjectOfType<MiniGamePanel>();
    ASSERT_TRUE(panel && panel->IsShown());
    engine::Button& exit = *panel->miniGameExitButton;
    for (int i = 0; i < 3; ++i) DragCardToSlot(Card(static_cast<std::size_t>(i)), static_cast<std::size_t>(i));
    // With all three slots taken no more skills can be activated, and that is also when the exit
    // opens, even though two cards are still on the table.
    EXPECT_FALSE(MiniGame().CanActivateSkills());
    EXPECT_TRUE(exit.IsInteractable());
    // Every slot taken: a fourth card goes home.
    DragCardToSlot(Card(3), 1);
    EXPECT_TRUE(Card(3).IsActive());
    EXPECT_EQ(skills.ReadyToUseSkills().size(), 3u);
    // One taken back: activation is allowed again and the exit waits.
    TapWorld(Card(2).transform().position());
    game.Frames(25);
    EXPECT_TRUE(MiniGame().CanActivateSkills());
    EXPECT_FALSE(exit.IsInteractable());
    // Card 4 takes the slot that card 2 has just left, so the slots are full again with a
    // different choice.
    DragCardToSlot(Card(4), 2);
    ASSERT_TRUE(exit.IsInteractable());
    // A copy, taken before the tap, so the comparison does not depend on what leaving does to the
    // ready list.
    const std::vector<SkillBase*> chosen = skills.ReadyToUseSkills();
    TapButton(exit);
    EXPECT_TRUE(Player().IsActive());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(skills.ActiveSkills(), chosen);
    EXPECT_EQ(stages.back(), GameplayStage::Runner);
    // The mini game lasts until its road is left; then it is an ordinary road.
    EXPECT_TRUE(MiniGame().IsActive());
    float start = 0;
    float end = 0;
    MiniGameRoadSpan(start, end);
    ASSERT_TRUE(game.FramesUntil([&] { return Follower().ActiveRoadDistance() > end + 0.5f; }, 60 * 10));
    EXPECT_FALSE(MiniGame().IsActive());
    // Puts the runner two units into the mini-game road again. A finished mini game must not start
    // a second time.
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
    // At 12.5 the chip at 12 is behind the runner and the one at 20 still ahead, so exactly one
    // may be collected.
    ASSERT_TRUE(game.FramesUntil([this] { return Follower().ActiveRoadDistance() > 12.5f; }, 60 * 10));
    EXPECT_TRUE(chips[0]->IsCollected());
    EXPECT_FALSE(chips[1]->IsCollected());
    // Collecting and arriving are separate: a chip counts at the station only once it has been
    // carried there, so this waits on the count.
    ASSERT_TRUE(game.FramesUntil([&] { return MiniGame().itemConsumeStation->CollectedItemCount() == 2; }, 60 * 10));
}

TEST_F(MiniGameScenarioTest, TheTutorialHandShowsHalfASecondIntoTheFirstMiniGameUntilACardChanges) {
    // The widget is hidden until the hand is due, so the search has to include inactive objects.
    auto* widget = game.scene->FindObjectOfType<TutorialDragDropWidget>(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(GameplayPanel::IsTutorialPassed());
    ASSERT_TRUE(RunIntoMiniGame());
    // The two waits bracket the delay: the hand is still hidden after 20 frames and shows by 40 in
    // total.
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

class MiniGameWithoutChipsTest : public MiniGameScenarioTest {
protected:
    MiniGameWithoutChipsTest() : MiniGameScenarioTest({}, false) {}
};

TEST_F(MiniGameWithoutChipsTest, WithoutChipsOnlyTheActiveSkillsBecomeCards) {
    game.Game().StartGameplay();
    SkillManager& skills = *gameplay->skillManager;
    const std::vector<SkillBase*> given = {skills.AllSkills()[0], skills.AllSkills()[1]};
    for (SkillBase* skill : given) skills.GiveSkill(*skill);
    ASSERT_TRUE(game.FramesUntil([this] { return gameplay->CurrentStage() == GameplayStage::MiniGame; }, 60 * 10));
    // With no chips collected, the cards on the table come from the given skills alone and keep
    // the order in which they were given.
    EXPECT_EQ(MiniGame().ChipCount(), 0);
    EXPECT_EQ(TableSkills(), given);
    game.Frames(40);
    DragCardToSlot(Card(0), 0);
    DragCardToSlot(Card(1), 1);
    engine::Button& play = *MiniGame().miniGameDisplay->PlayButton();
    // Two cards in three slots are enough for play, because the table is empty.
    ASSERT_TRUE(play.IsInteractable());
    TapButton(play);
    EXPECT_EQ(skills.ActiveSkills(), given);
}

class MiniGameTutorialPassedTest : public MiniGameScenarioTest {
protected:
    MiniGameTutorialPassedTest() : MiniGameScenarioTest(PassedSaves()) {}
    // Static because it runs while the base class's arguments are evaluated, before there is a
    // fixture object to call it on.
    static std::filesystem::path PassedSaves() {
        const std::filesystem::path saves = test::TestFolder("test_saves");
        std::filesystem::remove_all(saves);
        {
            // The inner scope closes the first game before the fixture starts a second one on the
            // same folder, so the setting is read back as after a real restart. Clearing the
            // folder first keeps an earlier run's saves out.
            MainSceneHarness first(test::ContentWithTestLevel(), saves);
            engine::PlayerPrefs::SetInt(GameplayPanel::TutorialPrefKey, 1);
        }
        return saves;
    }
};

TEST_F(MiniGameTutorialPassedTest, APassedTutorialNeverShowsAgainAfterARestart) {
    auto* widget = game.scene->FindObjectOfType<TutorialDragDropWidget>(true);
    ASSERT_TRUE(RunIntoMiniGame());
    // Well past the 40 frames by which the hand shows in a first mini game, so a hidden widget
    // here means it was skipped and not merely late.
    game.Frames(90);
    EXPECT_FALSE(widget->gameObject().activeSelf());
}

}  // namespace
