/*
 * Checks the ending area as a piece of road and as the end of a level. The fixture builds a bare
 * area from two marker objects, and the first tests ask it for points, entry, exit and timing. The
 * last two build whole levels through the shared scene helper, one without an ending area and one
 * with the area from the game's content. Time moves only when a test calls Step.
 */
#include "EndingTestScene.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ending_test::EndingTest;

// An area 20 long and 6 wide from the origin along +z.
class CenteredEndingAreaTest : public EndingTest {
protected:
    // The markers and width are set before the component is handed to the scene, and Initialize
    // comes last, when they are in place. The start marker stays at the origin, so the finish
    // marker alone gives the length and direction.
    CenteredEndingAreaTest() {
        engine::GameObject& root = scene.CreateGameObject("Area");
        engine::GameObject& start = scene.CreateGameObject("Start", &root.transform());
        engine::GameObject& finish = scene.CreateGameObject("Finish", &root.transform());
        finish.transform().SetLocalPosition({0, 0, 20});
        auto made = std::make_unique<CenteredEndingArea>();
        made->movementStartPoint.Reset(&start);
        made->movementFinishPoint.Reset(&finish);
        made->roadWidth = 6.0f;
        area = &static_cast<CenteredEndingArea&>(root.AddComponent(std::move(made)));
        area->Initialize();
    }

    // Borrowed from the game object, which owns the component.
    CenteredEndingArea* area = nullptr;
};

TEST_F(CenteredEndingAreaTest, TheRoadNarrowsOntoTheCentreLine) {
    struct Case {
        float distance;
        float offset;
        glm::vec3 position;
        float width;
    };
    // The width is 6 * (1 - distance / 20) and never falls below 0.01: at 10 it is 3, at 20 the
    // floor applies. An offset of 1 means the edge, half the width from the centre, so it gives
    // 1.5 at distance 10 and 0.005 at the end.
    const Case cases[] = {
        {10, 1, {1.5f, 0, 10}, 3.0f},
        {20, 1, {0.005f, 0, 20}, 0.01f},
        {0, -1, {-3, 0, 0}, 6.0f},
        {10, 3, {1.5f, 0, 10}, 3.0f},      // an offset past the edge counts as the edge
        {35, 0, {0, 0, 20}, 0.01f},        // past the end: the finish point
        {-5, 0, {0, 0, 0}, 6.0f},          // before the start: the start point
    };
    for (const Case& c : cases) {
        const RoadPoint point = area->GetPoint(c.distance, c.offset);
        EXPECT_NEAR(glm::distance(point.Position, c.position), 0.0f, 1e-4f) << c.distance << " " << c.offset;
        EXPECT_NEAR(point.RoadWidth, c.width, 1e-5f) << c.distance;
        EXPECT_EQ(point.Forward, glm::vec3(0, 0, 1));
        EXPECT_EQ(point.Road, area);
    }
    EXPECT_FLOAT_EQ(area->GetLength(0.0f), 20.0f);
    EXPECT_EQ(area->RoadRight(), glm::vec3(1, 0, 0));
}

TEST_F(CenteredEndingAreaTest, TheAreaHasAnEntryAndNoExit) {
    const RoadPoint entry = area->GetEntryPoint();
    EXPECT_EQ(entry.Position, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(entry.RoadWidth, 6.0f);
    // The query lies near the far end, yet the answer is the entry: the closest point does not
    // depend on the position asked for.
    EXPECT_EQ(area->GetClosestPoint({4, 0, 17}).Position, entry.Position);
    const RoadPoint exit = area->GetExitPoint();
    // A null road marks the missing exit, so callers have to check it before following the point.
    EXPECT_EQ(exit.Road, nullptr);
    EXPECT_EQ(exit.RoadWidth, 0.0f);
    EXPECT_EQ(area->Role(), RoadBase::RoadRole::Ending);
}

TEST_F(CenteredEndingAreaTest, TheShowEndsAfterOneSecondWithTheActionBeforeTheListeners) {
    std::vector<std::string> order;
    area->OnEndingAnimationFinished.Subscribe([&] { order.push_back("event"); });
    area->StartEndingAnimation([&] { order.push_back("action"); });
    EXPECT_TRUE(area->IsEndingAnimationActive());
    // A frame is 1/64 of a second: 60 frames make 0.9375 s, just short of the end, and 8 more make
    // 1.0625 s, just past it.
    Step(60);
    EXPECT_TRUE(order.empty());
    Step(8);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "event"}));
    EXPECT_FALSE(area->IsEndingAnimationActive());
}

TEST_F(CenteredEndingAreaTest, MarkersAtOnePlaceGiveNoDirection) {
    area->movementFinishPoint.Reset(area->movementStartPoint.get());
    // Makes the area work out its direction again after the markers changed. With no length
    // between them the result must be a zero vector, since normalising it would give invalid
    // numbers.
    area->OnRunnerLevelCreate();
    EXPECT_EQ(area->RoadDirection(), glm::vec3(0.0f));
    EXPECT_EQ(area->GetPoint(5, 0).Position, glm::vec3(0.0f));
}

TEST_F(CenteredEndingAreaTest, ALevelWithoutAnEndingAreaFinishesAtOnce) {
    const ending_test::Level built = MakeLevel(30.0f, false);
    EXPECT_EQ(built.roads->EndingRoad(), nullptr);
    bool finished = false;
    built.level->PlayEndingSequence([&] { finished = true; });
    // No frame is stepped in between, so the callback has to run inside the call itself.
    EXPECT_TRUE(finished);
}

TEST_F(CenteredEndingAreaTest, TheContentsAreaEndsTheLevelsRoadAndPlaysItsConfetti) {
    const ending_test::Level built = MakeLevel(30.0f);
    ASSERT_NE(built.ending, nullptr);
    EXPECT_EQ(built.roads->EndingRoad(), built.ending);
    // Without this the loop below would pass on an empty list.
    EXPECT_FALSE(built.ending->endingParticles.empty());
    // An empty callback is accepted here, and the particles must be playing before any frame is
    // stepped.
    built.level->PlayEndingSequence({});
    for (const auto& particles : built.ending->endingParticles) EXPECT_TRUE(particles->isPlaying());
}

}  // namespace
