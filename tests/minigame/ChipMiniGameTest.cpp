/*
 * Tests the chip mini game on small built levels, from the chips collected on the road to the
 * cards on the table. A collected chip is pushed onto the conveyor belt, reaches the consume
 * station, and is added to the mini game's list, which in turn sets the text and fill bar of the
 * entry gate. Enabling the mini game hands that list out and shows the display, placing cards
 * fills the table, and disabling clears it again. The last test loads faulty content from a
 * temporary folder and checks the error message.
 */
#include "minigame/ChipMiniGame.h"

#include "MiniGameTestScene.h"
#include "engine/content/ContentError.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/WorldText.h"
#include "minigame/ChipCard.h"
#include "minigame/ConveyorBelt.h"
#include "minigame/ItemConsumeStation.h"
#include "minigame/MiniGameDisplay.h"
#include "minigame/MiniGameEntryGate.h"
#include "minigame/WorldFillBar.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using minigame_test::MakeSkill;
using minigame_test::MiniGameTest;
using minigame_test::TestLevel;

// Supplies a fixed pool of skills, plus helpers for reading the gate and measuring positions
// against the road.
class ChipMiniGameTest : public MiniGameTest {
protected:
    ChipMiniGameTest() {
        // The pool is filled once here and not resized afterwards. Tests hold pointers to its
        // elements, and a later push_back could move them and leave those pointers dangling.
        for (int i = 0; i < 12; ++i) skills.push_back(MakeSkill("Skill" + std::to_string(i), SkillTier::Rare));
    }
    // Pointers to the first count skills of the pool, in order. The count must not exceed the 12
    // skills that exist.
    std::vector<SkillBase*> Skills(int count) {
        std::vector<SkillBase*> list;
        for (int i = 0; i < count; ++i) list.push_back(&skills[static_cast<std::size_t>(i)]);
        return list;
    }
    static std::string GateText(ChipMiniGame& miniGame) { return miniGame.entryGate->levelText->text; }
    // A right-hand curve, then the mini game.
    TestLevel EmptyCurveLevel() {
        return BuildPieces({{{{0, 0, 0}, 6.0f}, {{0, 0, 12}, 6.0f}, {{10, 0, 30}, 6.0f}, {{22, 0, 38}, 6.0f}}, {}});
    }
    // How far right of the road's centre line a point is.
    static float Side(const TestLevel& built, const glm::vec3& point) {
        const RoadManager::LevelSample sample = built.roads->GetClosestLevelSample(point);
        // Projects the offset onto the road's right-hand direction: positive is right, negative is
        // left. With Right at (1, 0, 0), an offset of (3, 1, 0) gives 3, so height does not count.
        return glm::dot(point - sample.Point.Position, sample.Point.Right);
    }

    std::vector<SkillBase> skills;
};

TEST_F(ChipMiniGameTest, TheGateCountsChipsUpToTheMaximumAndTheBarAimsAtTheShare) {
    TestLevel built = Build({40, 0}, {1});
    ChipMiniGame& miniGame = *built.miniGames[0];
    // The numbers below are built on a maximum of 6, for example 3 of 6 chips for a fill of 0.5,
    // so a changed configuration stops the test here.
    ASSERT_EQ(configs.MiniGameMaxChipCount, 6);
    EXPECT_EQ(GateText(miniGame), "Chips - 0");
    EXPECT_FLOAT_EQ(miniGame.entryGate->FillTarget(), 0.0f);
    miniGame.TryAddChipToList(&skills[0]);
    EXPECT_EQ(GateText(miniGame), "1 Chips");
    miniGame.TryAddChipToList(&skills[1]);
    miniGame.TryAddChipToList(&skills[2]);
    EXPECT_FLOAT_EQ(miniGame.entryGate->FillTarget(), 0.5f);
    // Brings the count from 3 to 6, where the text changes from a number to MAX.
    for (int i = 3; i < 6; ++i) miniGame.TryAddChipToList(&skills[static_cast<std::size_t>(i)]);
    EXPECT_EQ(GateText(miniGame), "MAX");
    EXPECT_TRUE(miniGame.IsChipListFull());
    // The seventh is lost; a chip without a skill is no chip at all.
    miniGame.TryAddChipToList(&skills[6]);
    miniGame.TryAddChipToList(nullptr);
    EXPECT_EQ(miniGame.ChipCount(), 6);
    // The list still holds the first six in the order they were added, so neither the seventh chip
    // nor the null one pushed anything out.
    EXPECT_EQ(miniGame.consumedChipList(), Skills(6));
    EXPECT_FLOAT_EQ(miniGame.entryGate->FillTarget(), 1.0f);
}

TEST_F(ChipMiniGameTest, TheGateBarEasesUpAndDropsAtOnce) {
    TestLevel built = Build({40, 0}, {1});
    MiniGameEntryGate& gate = *built.miniGames[0]->entryGate;
    // Sets a target; the visible fill follows over the next steps. After one step it lies between
    // 0 and 0.5, and after another second it has arrived.
    gate.UpdateProgressBarImageFillAmount(0.5f);
    Step(1);
    const float eased = gate.progressBarImage->FillAmount();
    EXPECT_GT(eased, 0.0f);
    EXPECT_LT(eased, 0.5f);
    Run(1.0f);
    EXPECT_NEAR(gate.progressBarImage->FillAmount(), 0.5f, 1e-3f);
    // A lower target is not eased: one step is enough to show 0.2 exactly.
    gate.UpdateProgressBarImageFillAmount(0.2f);
    Step(1);
    EXPECT_FLOAT_EQ(gate.progressBarImage->FillAmount(), 0.2f);
    // Out-of-range targets are limited, so 7.0 becomes 1.0.
    gate.UpdateProgressBarImageFillAmount(7.0f);
    EXPECT_FLOAT_EQ(gate.FillTarget(), 1.0f);
}

TEST_F(ChipMiniGameTest, EachMiniGameIsFedByTheRoadSinceThePreviousOne) {
    // Pieces 1 and 3 are the mini games, fed by road stretches of 40 and 30.
    TestLevel built = Build({40, 0, 30, 0}, {1, 3});
    ASSERT_EQ(built.miniGames.size(), 2u);
    ChipMiniGame& first = *built.miniGames[0];
    ChipMiniGame& second = *built.miniGames[1];
    // Read from the mini game, because the second stretch begins only after the first play area:
    // from 40 + length to 70 + length.
    const float length = first.GamePlayAreaTotalLength();
    EXPECT_FLOAT_EQ(first.AffectedStartDistance(), 0.0f);
    EXPECT_FLOAT_EQ(first.AffectedEndDistance(), 40.0f);
    EXPECT_FLOAT_EQ(second.AffectedStartDistance(), 40.0f + length);
    EXPECT_FLOAT_EQ(second.AffectedEndDistance(), 70.0f + length);
    // 39 lies just inside the first stretch, and 50 + length lies 10 into the second.
    EXPECT_EQ(built.level->GetMiniGameFromDistance(39.0f), &first);
    EXPECT_EQ(built.level->GetMiniGameFromDistance(50.0f + length), &second);
    // The belt lies beside the stretch that feeds it.
    EXPECT_NEAR(first.itemConsumeStation->conveyorBelt->Length(), 40.0f, 1e-3f);
    EXPECT_NEAR(second.itemConsumeStation->conveyorBelt->Length(), 30.0f, 1e-3f);
    // Before it is entered the display is hidden.
    EXPECT_FALSE(first.miniGameDisplay->gameObject().activeSelf());
}

TEST_F(ChipMiniGameTest, TheFourthChipAtTheStationStacksHigherAndTurnsTheArm) {
    TestLevel built = Build({40, 0}, {1}, {{"Common", 5}, {"Common", 10}, {"Rare", 15}, {"Epic", 20}});
    ChipMiniGame& miniGame = *built.miniGames[0];
    ItemConsumeStation& station = *miniGame.itemConsumeStation;
    std::vector<SkillBase*> consumed;
    station.OnMiniGameItemConsumed.Subscribe([&](SkillBase* skill) { consumed.push_back(skill); });
    for (std::size_t i = 0; i < 4; ++i) {
        // The chips lie at 5, 10, 15 and 20 along the road and take skills 0 to 3 in that order,
        // so skill 3 rides on the chip nearest the station.
        MiniGameChipItem& chip = *built.items->MiniGameItems()[i];
        chip.SetAsCollected(&skills[i]);
        station.PushMiniGameItemToConveyorBelt(chip);
    }
    // Long enough for the farthest chip. It starts at 5 on a belt of 40, so at 20 a second with
    // 0.5 s of lifting it needs 0.5 + 35 / 20 = 2.25 s.
    Run(4.0f);
    // The chip nearest the station arrives first.
    const std::vector<SkillBase*> arrival = {&skills[3], &skills[2], &skills[1], &skills[0]};
    EXPECT_EQ(consumed, arrival);
    // The mini game's own list has to follow the order of arrival, not the order in which the
    // chips were pushed.
    EXPECT_EQ(miniGame.consumedChipList(), arrival);
    EXPECT_EQ(station.CollectedItemCount(), 4);
    EXPECT_EQ(miniGame.ChipCount(), 4);
    EXPECT_EQ(GateText(miniGame), "4 Chips");
    const glm::vec3 point = station.consumePoint->transform().position();
    const MiniGameChipItem& last = *station.CollectedItems().back();
    // The last chip lies straight above the consume point, 0.3 higher and with no sideways offset.
    EXPECT_NEAR(glm::distance(last.transform().position(), point + glm::vec3(0, 0.3f, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(station.shufflerArmTransform->transform().localEulerAngles().x, 14.4f, 1e-2f);
}

TEST_F(ChipMiniGameTest, ACollectedChipRidesTheBeltAtItsSpeed) {
    TestLevel built = Build({40, 0}, {1}, {{"Rare", 10, -0.5f}});
    ChipMiniGame& miniGame = *built.miniGames[0];
    ConveyorBelt& belt = *miniGame.itemConsumeStation->conveyorBelt;
    MiniGameChipItem& chip = *built.items->MiniGameItems()[0];
    chip.SetAsCollected(&skills[0]);
    miniGame.itemConsumeStation->PushMiniGameItemToConveyorBelt(chip);
    // Up 0.5 s, then along the belt from beside the chip (about 30 units) at 20 a second.
    const float expected = 0.5f + (belt.Length() - 10.0f) / belt.SlideSpeed();
    Run(expected - 0.2f);
    EXPECT_EQ(miniGame.ChipCount(), 0);
    Run(0.4f);
    EXPECT_EQ(miniGame.ChipCount(), 1);
    EXPECT_EQ(miniGame.consumedChipList().front(), &skills[0]);
}

TEST_F(ChipMiniGameTest, TheBeltFollowsTheRoadAtItsSideAroundACurve) {
    TestLevel built = EmptyCurveLevel();
    ConveyorBelt& belt = *built.miniGames[0]->itemConsumeStation->conveyorBelt;
    const engine::SplinePath& path = belt.splineComputer();
    // The spline is stored in the belt's local space, so its points are moved to world space
    // before they are compared with the road.
    const glm::vec3 start = belt.transform().TransformPoint(path.Evaluate(0.0).position);
    // The distance at the start of the path is the reference. The rest of the belt must keep it
    // within 0.1, so a belt that cut the corner would fail.
    const float sideAtStation = Side(built, start);
    for (double percent : {0.25, 0.5, 0.75, 1.0}) {
        const glm::vec3 point = belt.transform().TransformPoint(path.Evaluate(percent).position);
        EXPECT_NEAR(Side(built, point), sideAtStation, 0.1f) << percent;
    }
}

TEST_F(ChipMiniGameTest, CardsLieFlatOnThePlacesInOrderAndExtraSkillsGetNone) {
    TestLevel built = Build({40, 0}, {1});
    ChipMiniGame& miniGame = *built.miniGames[0];
    float stationary = 0;
    std::vector<SkillBase*> consumed;
    miniGame.TryAddChipToList(&skills[0]);
    // Both arguments are outputs: the stationary time and the list of chips consumed so far.
    miniGame.EnableMiniGame(stationary, consumed);
    EXPECT_FLOAT_EQ(stationary, 5.0f);
    EXPECT_EQ(consumed, Skills(1));
    EXPECT_TRUE(miniGame.IsActive());
    EXPECT_TRUE(miniGame.miniGameDisplay->gameObject().activeSelf());
    miniGame.PlaceChipCards(Skills(12));
    // Twelve skills are offered, but the number of cards has to equal the number of places. The
    // test stops on a mismatch because the loop indexes cards, places and skills together.
    ASSERT_EQ(miniGame.PlacedCards().size(), miniGame.chipPlacementPoints.size());
    for (std::size_t i = 0; i < miniGame.PlacedCards().size(); ++i) {
        const ChipCard& card = *miniGame.PlacedCards()[i];
        EXPECT_TRUE(card.IsActive());
        EXPECT_EQ(card.chipSkill(), &skills[i]);
        EXPECT_EQ(card.cardNameText->text, skills[i].name);
        EXPECT_EQ(card.cardRarityText->text, "Rare");
        const glm::vec3 place = miniGame.chipPlacementPoints[i]->transform().position();
        EXPECT_NEAR(card.transform().position().x, place.x, 1e-4f);
        EXPECT_NEAR(card.transform().position().z, place.z, 1e-4f);
        // Sideways the card matches its place closely, but it has to lie above the surface and not
        // in it.
        EXPECT_GT(card.transform().position().y, place.y);
        // Face up: the card's −z side looks at the sky.
        EXPECT_NEAR(card.transform().TransformDirection({0, 0, -1}).y, 1.0f, 1e-4f);
    }
}

TEST_F(ChipMiniGameTest, DisablingDestroysTheCardsLeftOnTheTable) {
    TestLevel built = Build({40, 0}, {1});
    ChipMiniGame& miniGame = *built.miniGames[0];
    float stationary = 0;
    std::vector<SkillBase*> consumed;
    miniGame.EnableMiniGame(stationary, consumed);
    miniGame.PlaceChipCards(Skills(3));
    // A copy of the references, taken before disabling because that empties the mini game's own
    // list. The references can still be asked whether their card is alive after it is gone.
    std::vector<engine::Ref<ChipCard>> cards = miniGame.PlacedCards();
    miniGame.DisableMiniGame();
    // One step is run before the cards are checked, so that destruction which waits for the frame
    // to finish has taken place.
    Step(1);
    for (const auto& card : cards) EXPECT_FALSE(card.alive());
    EXPECT_FALSE(miniGame.IsActive());
    EXPECT_FALSE(miniGame.miniGameDisplay->gameObject().activeSelf());
    EXPECT_TRUE(miniGame.PlacedCards().empty());
}

TEST_F(ChipMiniGameTest, ThePlayButtonWaitsForFullSlotsOrAnEmptyTable) {
    TestLevel built = Build({40, 0}, {1});
    ChipMiniGame& miniGame = *built.miniGames[0];
    engine::Button& play = *miniGame.miniGameDisplay->PlayButton();
    float stationary = 0;
    std::vector<SkillBase*> consumed;
    miniGame.EnableMiniGame(stationary, consumed);
    EXPECT_TRUE(play.gameObject().activeInHierarchy());
    // No card at all: nothing to place, so the mini game may end.
    miniGame.PlaceChipCards({});
    // An empty table already meets the condition, so a player without chips is not held up.
    EXPECT_TRUE(play.interactable());
    miniGame.DisableMiniGame();

    // The second case gets a freshly built level, so nothing from the enabled and disabled first
    // game carries over.
    TestLevel other = Build({40, 0}, {1});
    ChipMiniGame& second = *other.miniGames[0];
    engine::Button& secondPlay = *second.miniGameDisplay->PlayButton();
    second.EnableMiniGame(stationary, consumed);
    second.PlaceChipCards(Skills(2));
    // Two cards lie on the table and none has been put into a slot, so neither condition for
    // ending holds.
    EXPECT_FALSE(secondPlay.interactable());
}

TEST_F(ChipMiniGameTest, ExperienceIsNotAFeatureOfThisGame) {
    TestLevel built = Build({40, 0}, {1});
    ChipMiniGame& miniGame = *built.miniGames[0];
    const int chips = miniGame.ChipCount();
    // The call is accepted but must have no effect on the chips, even with a large amount.
    miniGame.DebugTryIncrementMiniGameXP(5000);
    EXPECT_EQ(miniGame.ChipCount(), chips);
}

// A mini game whose `road` names no piece is refused when content loads, naming the file and
// the JSON path.
TEST(ChipMiniGameContentTest, ARoadThatNamesNoPieceIsAContentError) {
    engine::TypeRegistry registry;
    GameContent::RegisterAllTypes(registry);
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("volleyrun_test_minigame_road_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The card template it names, so that only the road is wrong.
    std::filesystem::copy_file(std::filesystem::path(VR_SOURCE_DIR) / "content/templates/ChipCard.json",
                               folder / "ChipCard.json", std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the library reads the folder.
    std::ofstream(folder / "BadMiniGame.json") << R"({
        "components": [{"type": "ChipMiniGame", "fields": {
            "road": "Nowhere", "itemConsumeStation": "", "cardHandler": "", "miniGameDisplay": "",
            "chipCard": "ChipCard", "chipPlacementPoints": []
        }}]
    })";
    engine::TemplateLibrary library(registry);
    // Caught by hand because the message itself is examined. Loading without an error is reported
    // as a failure, and the folder is still removed below.
    try {
        library.LoadFolder(folder);
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("BadMiniGame.json"), std::string::npos) << message;
        // The path leads to the faulty value itself: the first component, counted from 0, and its
        // road field.
        EXPECT_NE(message.find("/components/0/fields/road"), std::string::npos) << message;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
