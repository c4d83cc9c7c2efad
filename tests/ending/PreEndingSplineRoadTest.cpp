/*
 * Checks the stretch of road before the ending area, which is lined with breakable blocks: its
 * number of rows, its length, where the blocks stand and which row a distance falls in. The row
 * count comes from the finished levels and a pair of numbers in configs, and road length, block
 * count and the start of the ending area all follow from it. Tests therefore change configs or
 * PlayerPrefs first, call MakeLevel next, and then read the result through the built level.
 */
#include "EndingTestScene.h"

#include "combat/Health.h"
#include "combat/IAimable.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ending_test::EndingTest;
using ending_test::Level;

class PreEndingSplineRoadTest : public EndingTest {};

TEST_F(PreEndingSplineRoadTest, RowsGrowWithTheLevelsFullyFinishedUpToTheMaximum) {
    struct Case {
        int finished;
        int rows;
    };
    // Two rows to begin with and two more per finished level: 7 levels give 2 + 14 = 16, 8 reach
    // the cap of 18, and 30 stay there.
    for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 6}, Case{7, 16}, Case{8, 18}, Case{30, 18}}) {
        EXPECT_EQ(PreEndingSplineRoad::DepthCountForFinishedLevels(c.finished), c.rows) << c.finished;
    }
    configs.PreEndingRoadDepth = {0, 0};
    EXPECT_EQ(PreEndingSplineRoad::DepthCountForFinishedLevels(5), 0);
    configs.PreEndingRoadDepth = {3, 1};  // a falling table never gives fewer than no rows
    // The pair holds the rows for 0 and for 1 finished level, and the line through them is
    // extended: 3 - 2 * 9 = -15, which is raised to 0.
    EXPECT_EQ(PreEndingSplineRoad::DepthCountForFinishedLevels(9), 0);
}

TEST_F(PreEndingSplineRoadTest, DeeperRowsHaveMoreHealthAndMoreMoney) {
    struct Case {
        int depth;
        int health;
        int money;
    };
    // Health is 10 + 5 per row and money 30 + 20 per row, so row 17 has 10 + 85 = 95 and 30 + 340
    // = 370.
    for (const Case& c : {Case{0, 10, 30}, Case{1, 15, 50}, Case{2, 20, 70}, Case{17, 95, 370}}) {
        const auto [health, money] = PreEndingSplineRoad::GetBreakableHealthAndRawMoneyRewardForDepth(c.depth);
        EXPECT_EQ(health, c.health) << c.depth;
        EXPECT_EQ(money, c.money) << c.depth;
    }
}

TEST_F(PreEndingSplineRoadTest, TheRoadStretchesToHoldItsRowsAndTheRoadIsLaidOutAgain) {
    // One finished level gives four rows, so the road is 15 + 40 = 55 long and holds 4 * 3 blocks.
    engine::PlayerPrefs::SetInt("FullyCompletedLevelCount", 1);
    const Level built = MakeLevel(30.0f);
    PreEndingSplineRoad& road = *built.preEnding;
    ASSERT_EQ(road.DepthCount(), 4);
    EXPECT_NEAR(road.GetLength(0.0f), 15.0f + 10.0f * 4, 1e-3f);
    ASSERT_EQ(road.GetAllBreakables().size(), 12u);
    float start = 0.0f;
    float end = 0.0f;
    built.roads->GetStartEndDistanceForRoad(built.ending, start, end);
    EXPECT_NEAR(start, 30.0f + 55.0f, 1e-3f) << "the ending area follows the stretched road";
    EXPECT_NEAR(built.roads->TotalRoadLength(), 30.0f + 55.0f + 16.0f, 1e-2f);

    // Row d stands RoadStartGap + half a block + d rows into the stretch, blocks in row-major order.
    const float e = road.BreakableTemplateZExtent();
    EXPECT_FLOAT_EQ(e, 0.6f);
    // Index i + d * 3 relies on three blocks per row. Row 3 stands at 30 + 15 + 0.6 + 30 = 75.6.
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < 3; ++i) {
            PreEndingRoadBreakable* block = road.GetAllBreakables()[i + d * 3].get();
            ASSERT_NE(block, nullptr);
            EXPECT_NEAR(block->transform().position().z, 30.0f + 15.0f + e + 10.0f * d, 1e-3f);
            EXPECT_EQ(block->GetHealth()->MaxHealth(), 10.0f + 5.0f * d);
            EXPECT_EQ(block->MoneyReward(), 30.0f + 20.0f * d);
        }
    }
}

TEST_F(PreEndingSplineRoadTest, BlocksShareTheRowWidthWithEqualGaps) {
    // Blocks of width 1.6 on a road of 10: gaps of (10 - 4.8) / 4 = 1.3.
    const Level built = MakeLevel(30.0f, false, 3, 10.0f);
    // Three blocks leave four gaps, the two at the road edges included. The centres are 2.1, 5.0
    // and 7.9 from the left edge, or -2.9, 0 and 2.9 around the centre line.
    const float centres[] = {1.3f + 0.8f, 2 * 1.3f + 1.6f + 0.8f, 3 * 1.3f + 3.2f + 0.8f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(built.preEnding->GetAllBreakables()[i]->transform().position().x, -5.0f + centres[i], 1e-4f) << i;
    }
}

TEST_F(PreEndingSplineRoadTest, NoRowsOrNoBlocksInARowGiveABareRunIn) {
    configs.PreEndingRoadDepth = {0, 0};
    const Level noRows = MakeLevel();
    EXPECT_EQ(noRows.preEnding->DepthCount(), 0);
    EXPECT_TRUE(noRows.preEnding->GetAllBreakables().empty());
    EXPECT_NEAR(noRows.preEnding->GetLength(0.0f), 15.0f, 1e-3f) << "the road shrinks to its run-in";
    // Starting from -1 shows that the call writes the depth itself, and that a road without rows
    // answers 0 and not a negative index.
    int depth = -1;
    EXPECT_TRUE(noRows.preEnding->TryGetDepthIndexForRoadDistance(80.0f, depth));
    EXPECT_EQ(depth, 0);

    configs.PreEndingRoadDepth = {2, 4};
    // With zero blocks per row the two rows still count, but there is nothing to break or aim at.
    const Level noBlocks = MakeLevel(30.0f, true, 0);
    EXPECT_EQ(noBlocks.preEnding->DepthCount(), 2);
    EXPECT_TRUE(noBlocks.preEnding->GetAllBreakables().empty());
    EXPECT_TRUE(noBlocks.level->GetAllAimables().empty());
}

TEST_F(PreEndingSplineRoadTest, TheDepthCountsTheRowsWhoseFarBoundaryIsPassed) {
    const Level built = MakeLevel(30.0f);
    const float e = built.preEnding->BreakableTemplateZExtent();
    struct Case {
        float into;
        int depth;
    };
    // Row 0 is centred at 15 + e and ends half a row later, at 20 + e. Past the last row the depth
    // stays at the row count, here 2, so it can be one more than the last valid row index.
    const Case cases[] = {
        {0.0f, 0}, {19.9f + e, 0}, {20.01f + e, 1}, {34.0f + e, 2}, {200.0f, 2},  // two rows at first
    };
    for (const Case& c : cases) {
        int depth = -1;
        EXPECT_TRUE(built.preEnding->TryGetDepthIndexForRoadDistance(30.0f + c.into, depth)) << c.into;
        EXPECT_EQ(depth, c.depth) << c.into;
    }
}

TEST_F(PreEndingSplineRoadTest, OffTheRoadManagerNoDepthIsKnown) {
    const Level built = MakeLevel(30.0f);
    // Without this callback the road cannot learn where it begins, so the call returns false, yet
    // it still sets depth to 0.
    built.preEnding->OnNetRoadDistanceRequested = nullptr;
    int depth = -1;
    EXPECT_FALSE(built.preEnding->TryGetDepthIndexForRoadDistance(60.0f, depth));
    EXPECT_EQ(depth, 0);
}

TEST_F(PreEndingSplineRoadTest, TheHighScorePlaceIsOnTheCentreLineAtItsRow) {
    const Level built = MakeLevel(30.0f);
    const glm::vec3 position = built.preEnding->GetPositionForDepth(1);
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.z, 30.0f + 15.0f + 0.6f + 10.0f, 1e-3f);
}

TEST_F(PreEndingSplineRoadTest, TheLevelAimsAtTheStandingBlocksOnly) {
    const Level built = MakeLevel(30.0f);
    EXPECT_EQ(built.level->GetAllAimables().size(), 6u);
    // Block 4 is the middle one of row 1, whose health is 15, so 100 damage destroys it and leaves
    // 5 of the 6 targets.
    built.preEnding->GetAllBreakables()[4]->GetHealth()->Damage(100.0f);
    Step();
    const std::vector<IAimable*> aimables = built.level->GetAllAimables();
    EXPECT_EQ(aimables.size(), 5u);
    for (IAimable* aimable : aimables) EXPECT_TRUE(aimable->GetHealth()->IsAlive());
}

TEST_F(PreEndingSplineRoadTest, DeeperRowsLookDarker) {
    // Equal numbers give 18 rows whatever the count of finished levels, which the look at row 17
    // below needs.
    configs.PreEndingRoadDepth = {18, 18};
    const Level built = MakeLevel(30.0f);
    auto brightness = [&](int row) {
        const engine::Color c = built.preEnding->GetAllBreakables()[row * 3]->breakableRenderer->color();
        return c.r + c.g + c.b;
    };
    EXPECT_GT(brightness(0), brightness(9));
    EXPECT_GT(brightness(9), brightness(17));
}

}  // namespace
