/*
 * Puts three chips at 10, 20 and 30 units along a road and tells their manager by hand how far the
 * runner has come. The manager raises an event for each chip reached, and the fixture logs its
 * distance and tier. Reporting a chip does not collect it; tests do that themselves, and it
 * decides whether a chip is reported again or moved by a refresh.
 */
#include "minigame/MiniGameItemManager.h"

#include "MiniGameTestScene.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <gtest/gtest.h>

namespace {

using minigame_test::MiniGameTest;
using minigame_test::TestLevel;

class MiniGameItemManagerTest : public MiniGameTest {
protected:
    MiniGameItemManagerTest() {
        built = Build({60}, {}, {{"Common", 10}, {"Rare", 20}, {"Epic", 30}});
        built.items->OnMiniGameItemCollected.Subscribe([this](MiniGameChipItem& chip, SkillTier tier) {
            // The distances differ, so each one tells in the log which chip was reported.
            reported.push_back(chip.GetRunnerLevelObjectTransform()->roadDistance);
            tiers.push_back(tier);
        });
    }

    TestLevel built;
    std::vector<float> reported;
    std::vector<SkillTier> tiers;
};

TEST_F(MiniGameItemManagerTest, ChipsAreGatheredInitialisedAndPlacedOnTheRoad) {
    ASSERT_EQ(built.items->MiniGameItems().size(), 3u);
    const MiniGameChipItem& chip = *built.items->MiniGameItems()[1];
    EXPECT_TRUE(chip.IsInitialized());
    EXPECT_NEAR(chip.transform().position().z, 20.0f, 1e-4f);
}

TEST_F(MiniGameItemManagerTest, EveryChipReachedIsReportedLastFirstWithItsTier) {
    built.items->MainPlayerDistanceUpdated(9.9f);
    EXPECT_TRUE(reported.empty());
    // The limit is inclusive: 20.0 reaches the chip at exactly 20, while 9.9 above did not reach
    // the one at 10.
    built.items->MainPlayerDistanceUpdated(20.0f);
    EXPECT_EQ(reported, (std::vector<float>{20, 10}));
    EXPECT_EQ(tiers, (std::vector<SkillTier>{SkillTier::Rare, SkillTier::Common}));
    // A chip nobody collected is reported again; a collected one never.
    built.items->MiniGameItems()[0]->SetAsCollected(nullptr);
    reported.clear();
    built.items->MainPlayerDistanceUpdated(20.5f);
    EXPECT_EQ(reported, (std::vector<float>{20}));
}

TEST_F(MiniGameItemManagerTest, ATouchedChipIsReportedWhereverTheRunnerIs) {
    built.items->CollectMiniGameItem(*built.items->MiniGameItems()[2]);
    EXPECT_EQ(reported, (std::vector<float>{30}));
    EXPECT_EQ(tiers, (std::vector<SkillTier>{SkillTier::Epic}));
}

TEST_F(MiniGameItemManagerTest, DiscardingDropsAReportedChipFromTheList) {
    built.items->discardMiniGameItemOnCollect = true;
    built.items->MainPlayerDistanceUpdated(25.0f);
    EXPECT_EQ(built.items->MiniGameItems().size(), 1u);
    // The chips at 10 and 20 left the list on the first call, so the same distance now finds
    // nothing and the log stays at two.
    built.items->MainPlayerDistanceUpdated(25.0f);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(MiniGameItemManagerTest, ARefreshPutsOnlyTheChipsStillOnTheRoadBack) {
    MiniGameChipItem& riding = *built.items->MiniGameItems()[0];
    MiniGameChipItem& lying = *built.items->MiniGameItems()[1];
    riding.SetAsCollected(nullptr);
    riding.transform().SetPosition({5, 3, 12});
    lying.transform().SetPosition({5, 3, 22});
    built.level->RefreshLevel();
    // A collected chip is being carried, so the refresh leaves it where it was put; the other goes
    // back to the middle of the road.
    EXPECT_EQ(riding.transform().position(), glm::vec3(5, 3, 12));
    EXPECT_NEAR(lying.transform().position().x, 0.0f, 1e-4f);
}

}  // namespace
