#include "squad/SquadRoadAim.h"

#include "CaseName.h"
#include "runner/RunnerContent.h"
#include "runner/RunnerTestScene.h"

#include "game/TagsAndLayers.h"
#include "runner/MainPlayerController.h"
#include "squad/SquadManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct YawCase {
    const char* what;
    glm::vec3 to;
    glm::vec3 forward;  // expected +z turned by the yaw
};

class SquadRoadAimYawTest : public ::testing::TestWithParam<YawCase> {};

TEST_P(SquadRoadAimYawTest, TurnsAboutUpOnlyTowardThePoint) {
    const YawCase& c = GetParam();
    const glm::vec3 forward = SquadRoadAim::YawToward({1, 2, 3}, glm::vec3(1, 2, 3) + c.to) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, c.forward.x, 1e-5f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "never tilted toward the road's height";
    EXPECT_NEAR(forward.z, c.forward.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SquadRoadAimYawTest,
    ::testing::Values(YawCase{"ahead", {0, 0, 5}, {0, 0, 1}}, YawCase{"ahead and below", {0, -1.4f, 5}, {0, 0, 1}},
                      YawCase{"right", {4, 0, 0}, {1, 0, 0}}, YawCase{"behind", {0, 0, -2}, {0, 0, -1}},
                      YawCase{"half right", {3, 0, 3}, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
                      YawCase{"straight above", {0, 3, 0}, {0, 0, 1}}),
    ::test::NamedBy<YawCase>([](const YawCase& c) { return c.what; }));

class SquadRoadAimTest : public runner_test::RunnerTest {
protected:
    SquadRoadAimTest() {
        TagsAndLayers::LoadLayerNames((runner_test::ContentFolder() / "configs" / "layers.json").string());
    }

    // A level of one piece through `points`, 6 wide, and the runner on it at `distance`, running.
    void RunOn(std::vector<glm::vec3> points, float distance) {
        built = EmptyLevel();
        std::vector<RoadControlPoint> controls;
        for (const glm::vec3& point : points) controls.push_back({point, 6.0f});
        AddPiece(built, std::move(controls));
        built.level->Initialize();
        engine::GameObject* object = runner_test::RunnerTemplates().Instantiate("MainPlayer", scene);
        player = object->GetComponent<MainPlayerController>();
        player->Initialize(built.level);
        player->runnerFollower()->TeleportToPosition(distance, 0.0f);
        player->SetActiveState(true);
    }

    // How far the line from the guns along their aim strays from the road's middle within `reach`.
    float WorstStray(float reach) const {
        const engine::Transform& row = player->gameObject().GetComponentInChildren<SquadManager>()->transform();
        float worst = 0.0f;
        for (float along = 0.0f; along <= reach; along += 1.0f) {
            glm::vec3 point = row.position() + row.forward() * along;
            point.y = 0.0f;
            const RoadPoint middle = built.roads->GetClosestLevelSample(point).Point;
            worst = std::max(worst, glm::distance(point, glm::vec3(middle.Position.x, 0.0f, middle.Position.z)));
        }
        return worst;
    }

    runner_test::TestLevel built;
    MainPlayerController* player = nullptr;
};

TEST_F(SquadRoadAimTest, OnAStraightRoadTheGunsLookStraightAhead) {
    RunOn({{0, 0, 0}, {0, 0, 100}}, 5.0f);
    Step(30);
    const glm::vec3 forward = player->gameObject().GetComponentInChildren<SquadManager>()->transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f) << "parallel to the road, though the row sits to the right";
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
}

// Fired along the body's heading in a bend, a bullet runs out toward the 6-wide road's outer
// edge within its reach; aimed at the road ahead it crosses the bend over the road's middle.
TEST_F(SquadRoadAimTest, OnABendTheLineOfFireStaysOverTheRoad) {
    // 40 straight, then a bend to the right.
    RunOn({{0, 0, 0}, {0, 0, 40}, {10, 0, 52}, {24, 0, 58}, {40, 0, 60}}, 42.0f);
    Step(20);
    auto* aim = player->gameObject().GetComponentInChildren<SquadRoadAim>();
    ASSERT_NE(aim, nullptr);
    const float reach = aim->lookAhead + 4.0f;
    const float aimed = WorstStray(reach);
    EXPECT_LT(aimed, 1.5f) << "within the middle half of the road";
    aim->lookAhead = 0.0f;  // the body's heading
    Step();
    EXPECT_GT(WorstStray(reach), 2.0f * aimed) << "along the heading it runs out toward the edge";
}

}  // namespace
