/*
 * Checks the mapping between a distance along the whole road and a point on one of its pieces, in
 * both directions. Levels are built from short pieces of known length, so the expected piece,
 * local distance and world position can be worked out by hand. Pieces are authored in their own
 * space and chained end to end when the level is initialised, and a reshaped piece shifts those
 * behind it. Edge cases cover distances outside the road, a road without pieces and a piece
 * without length. The last test needs no scene and checks the rotation a road point derives from
 * its direction.
 */
#include "runner/RoadManager.h"

#include "runner/RunnerLevel.h"
#include "runner/RunnerTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using runner_test::RunnerTest;
using runner_test::TestLevel;

class RoadManagerTest : public RunnerTest {};

// Turns a road pointer into its place in the level so that failures print a readable number. A
// null or foreign road gives -1, which matches no expected piece.
int PieceIndex(const TestLevel& built, const RoadBase* road) {
    for (std::size_t i = 0; i < built.pieces.size(); ++i) {
        if (built.pieces[i] == road) return static_cast<int>(i);
    }
    return -1;
}

TEST_F(RoadManagerTest, RoadDistanceWalksThePiecesInOrder) {
    const TestLevel built = StraightLevel({50, 30, 20});
    struct Case {
        float distance;
        int piece;
        float onPiece;
    };
    // A distance on a joint belongs to the piece that starts there: 50 is piece 1 at 0, not piece
    // 0 at 50. Distance 60 leaves 10 after the first 50 units. The very end, 100, has no next
    // piece and stays on the last one at 20.
    const Case cases[] = {
        {0, 0, 0}, {49.5f, 0, 49.5f}, {50, 1, 0}, {60, 1, 10}, {80, 2, 0},
        {100, 2, 20}, {120, 2, 20}, {-60, 1, 10},  // past the end: the end; negative: its absolute value
    };
    for (const Case& c : cases) {
        const RoadPoint point = built.roads->GetRoadPoint(c.distance, 0.0f);
        EXPECT_EQ(PieceIndex(built, point.Road), c.piece) << c.distance;
        EXPECT_NEAR(point.SplineDistance, c.onPiece, 1e-3f) << c.distance;
        // Straight pieces along +z laid end to end: the world z is the road distance.
        EXPECT_NEAR(point.Position.z, 50.0f * (c.piece > 0) + 30.0f * (c.piece > 1) + c.onPiece, 1e-3f) << c.distance;
    }
}

// Unlike the form that returns a point, which reads -60 as 60, this one turns -5 into 0. The
// starting values of the outputs differ from the expected ones, so an output left unwritten fails
// the test.
TEST_F(RoadManagerTest, TheOutFormClampsNegativeDistancesToTheStart) {
    const TestLevel built = StraightLevel({50, 30, 20});
    RoadBase* road = nullptr;
    float onPiece = -1.0f;
    float offset = 0.0f;
    built.roads->GetRoadPoint(-5.0f, 0.3f, road, onPiece, offset);
    EXPECT_EQ(road, built.pieces[0]);
    EXPECT_FLOAT_EQ(onPiece, 0.0f);
    EXPECT_FLOAT_EQ(offset, 0.3f);
}

TEST_F(RoadManagerTest, PieceRangesAndTotalLength) {
    const TestLevel built = StraightLevel({50, 30, 20});
    float start = -1.0f;
    float end = -1.0f;
    built.roads->GetStartEndDistanceForRoad(built.pieces[2], start, end);
    EXPECT_NEAR(start, 80.0f, 1e-3f);
    EXPECT_NEAR(end, 100.0f, 1e-3f);
    EXPECT_NEAR(built.roads->TotalRoadLength(), 100.0f, 1e-3f);

    // The outputs still hold 80 and 100 from the call above, so the zeros show that a null road
    // overwrites them.
    built.roads->GetStartEndDistanceForRoad(nullptr, start, end);
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, 0.0f);
}

// An offset is a fraction of half the road width, with positive values to the right. On a road 4
// wide, 0.5 gives 0.5 * 2 = 1 unit from the centre.
TEST_F(RoadManagerTest, OffsetsReachTheEdgesOfTheRoadWidth) {
    const TestLevel built = StraightLevel({50}, 4.0f);
    const struct {
        float offset;
        float x;
    } cases[] = {{1.0f, 2.0f}, {0.0f, 0.0f}, {-1.0f, -2.0f}, {0.5f, 1.0f}};
    for (const auto& c : cases) {
        const RoadPoint point = built.roads->GetRoadPoint(10.0f, c.offset);
        EXPECT_NEAR(point.Position.x, c.x, 1e-4f) << c.offset;
        EXPECT_NEAR(point.RoadWidth, 4.0f, 1e-4f);
    }
    const RoadPoint centre = built.roads->GetRoadPoint(10.0f, 0.0f);
    EXPECT_NEAR(centre.Right.x, 1.0f, 1e-5f);  // up × forward points right
    EXPECT_NEAR(centre.GetRightEdgePosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.GetLeftEdgePosition().x, -2.0f, 1e-4f);
}

// Both pieces are authored from the origin, the second one heading straight along +z. Initialising
// the level must move it to the first piece's exit and also turn it to the exit direction. Pieces
// have to be added before that call.
TEST_F(RoadManagerTest, EachPieceStartsWhereThePreviousOneEnds) {
    TestLevel built = EmptyLevel();
    AddPiece(built, {{{0, 0, 0}, 6}, {{0, 0, 12}, 6}, {{6, 0, 24}, 6}, {{14, 0, 30}, 6}});
    AddPiece(built, {{{0, 0, 0}, 6}, {{0, 0, 20}, 6}});
    built.level->Initialize();

    const RoadPoint exit = built.pieces[0]->GetExitPoint();
    const RoadPoint entry = built.pieces[1]->GetEntryPoint();
    EXPECT_LT(glm::length(exit.Position - entry.Position), 1e-3f);
    EXPECT_GT(glm::dot(exit.Forward, entry.Forward), 0.9999f);
    EXPECT_GT(exit.Position.x, 10.0f);  // the curve really turned right
}

// Callers can recognise this case by the null road; the position and width are plain zeros.
TEST_F(RoadManagerTest, AnEmptyRoadAnswersWithNoRoad) {
    TestLevel built = EmptyLevel();
    built.level->Initialize();
    const RoadPoint point = built.roads->GetRoadPoint(10.0f, 1.0f);
    EXPECT_EQ(point.Road, nullptr);
    EXPECT_EQ(point.Position, glm::vec3(0.0f));
    EXPECT_EQ(point.RoadWidth, 0.0f);
    EXPECT_EQ(built.roads->TotalRoadLength(), 0.0f);
}

// The requested distance 7 is held to the piece's length of 0, and the offset of 1 leaves the
// position exactly at the entry point.
TEST_F(RoadManagerTest, AZeroLengthPieceAnswersWithItsEntryPoint) {
    TestLevel built = EmptyLevel();
    AddPiece(built, {{{0, 0, 0}, 6}, {{0, 0, 0}, 6}});
    built.level->Initialize();
    const RoadPoint point = built.pieces[0]->GetPoint(7.0f, 1.0f);
    EXPECT_EQ(point.Road, built.pieces[0]);
    EXPECT_EQ(point.SplineDistance, 0.0f);
    EXPECT_EQ(point.Position, built.pieces[0]->GetEntryPoint().Position);
}

TEST_F(RoadManagerTest, PointsConvertBackToRoadDistance) {
    const TestLevel built = StraightLevel({50, 30, 20});
    const RoadPoint point = built.pieces[1]->GetPoint(10.0f, 0.0f);
    // Piece 1 starts at 50, so its local 10 is 60 on the whole road. An empty result becomes -1
    // and fails.
    EXPECT_NEAR(built.pieces[1]->NetRoadDistanceRequest(point).value_or(-1.0f), 60.0f, 1e-3f);

    // The probe lies 0.7 to the side and 1 above the road, neither of which may change the
    // distance found. Piece 2 starts at 80, which leaves 3 on the piece.
    const RoadManager::LevelSample sample = built.roads->GetClosestLevelSample({0.7f, 1.0f, 83.0f});
    EXPECT_EQ(sample.Road, built.pieces[2]);
    EXPECT_NEAR(sample.TotalDistance, 83.0f, 0.05f);
    EXPECT_NEAR(sample.Distance, 3.0f, 0.05f);
}

// The middle piece grows from 30 to 45, so the total goes from 100 to 115 and the last piece now
// starts at 50 + 45 = 95.
TEST_F(RoadManagerTest, ARebuiltPieceMovesTheRestAndReportsBothTotals) {
    const TestLevel built = StraightLevel({50, 30, 20});
    float previous = -1.0f;
    float current = -1.0f;
    built.roads->OnRoadRebuilt.Subscribe([&](float before, float after) {
        previous = before;
        current = after;
    });

    // The second piece stretches itself, as the pre-ending road does to fit its rows.
    built.pieces[1]->roadSpline().SetPoints({{{0, 0, 0}, 6}, {{0, 0, 45}, 6}});
    // The spline is recomputed before the road is told, since the road's new length and the moved
    // pieces follow from the rebuilt spline.
    built.pieces[1]->roadSpline().Rebuild();
    built.pieces[1]->RoadRebuild();

    EXPECT_NEAR(previous, 100.0f, 1e-3f);
    EXPECT_NEAR(current, 115.0f, 1e-3f);
    EXPECT_NEAR(built.pieces[2]->GetEntryPoint().Position.z, 95.0f, 1e-3f);
    EXPECT_EQ(built.roads->GetRoadPoint(96.0f, 0.0f).Road, built.pieces[2]);
}

// A piece keeps the path samples of the last distances asked for: asked again, at any offset,
// it answers exactly as the first time, and once its path is reshaped it answers for the new one.
TEST_F(RoadManagerTest, APieceAnswersAgainAlikeAndForItsNewShapeOnceRebuilt) {
    const TestLevel built = StraightLevel({50, 30, 20});
    GenericSplineRoad& piece = *built.pieces[1];
    const RoadPoint first = piece.GetPoint(10.0f, 0.0f);
    const RoadPoint lane = piece.GetPoint(10.0f, 0.5f);
    const RoadPoint elsewhere = piece.GetPoint(20.0f, 0.0f);
    const RoadPoint again = piece.GetPoint(10.0f, 0.0f);
    EXPECT_EQ(again.Position, first.Position);
    EXPECT_EQ(again.Forward, first.Forward);
    EXPECT_EQ(again.SplinePercent, first.SplinePercent);
    // Offset 0.5 is half of the half width, hence a quarter of the full width. The same distance
    // asked at another offset must not return the centre point.
    EXPECT_NEAR(glm::distance(lane.Position, first.Position), 0.25f * first.RoadWidth, 1e-4f);
    EXPECT_NEAR(elsewhere.Position.z - first.Position.z, 10.0f, 1e-3f);

    // Bent off to the side: 10 units along it lie 6 across and 8 ahead of its start.
    piece.roadSpline().SetPoints({{{0, 0, 0}, 6}, {{30, 0, 40}, 6}});
    piece.roadSpline().Rebuild();
    piece.RoadRebuild();
    // The new path is 50 long, as 30 and 40 are the legs of a 3-4-5 triangle, so 10 units along it
    // give (6, 8). A sample kept from the old shape would give (0, 10).
    const RoadPoint bent = piece.GetPoint(10.0f, 0.0f);
    const glm::vec3 start = piece.GetEntryPoint().Position;
    EXPECT_NEAR(bent.Position.x - start.x, 6.0f, 1e-3f);
    EXPECT_NEAR(bent.Position.z - start.z, 8.0f, 1e-3f);
}

TEST(RoadPointTest, TheRotationLooksAlongTheRoadWithWorldUp) {
    // The last direction points straight up, parallel to world up, where a cross product of the
    // two vanishes. The right vector must still have unit length and stand square to the road.
    const glm::vec3 forwards[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0.3f, 0.2f, 0.9f},
                                  {-0.7f, -0.4f, -0.5f}, {0.0f, 0.6f, -0.8f}, {0, 1, 0}};
    for (const glm::vec3& direction : forwards) {
        const glm::vec3 forward = glm::normalize(direction);
        const RoadPoint point(nullptr, 0.0f, 0.0, glm::vec3(0.0f), forward, 4.0f, -1.0f, 1.0f);
        const glm::quat expected = engine::Transform::LookRotation(forward);
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation.
        EXPECT_GT(std::abs(glm::dot(point.Rotation, expected)), 0.99999f) << forward.x << " " << forward.y << " " << forward.z;
        EXPECT_NEAR(glm::length(point.Rotation * glm::vec3(0, 0, 1) - forward), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(point.Right, forward), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(point.Right), 1.0f, 1e-5f);
    }
}

}  // namespace
