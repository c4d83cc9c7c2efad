#include "runner/ObstacleClearance.h"

#include "CaseName.h"
#include "RunnerTestScene.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

struct ClearanceCase {
    const char* what;
    glm::vec3 boxCentre;
    glm::vec3 boxSize;
    float boxYaw;  // degrees about up
    glm::vec3 feet;
    glm::vec3 push;  // expected
};

class ObstacleClearanceTest : public runner_test::RunnerTest, public ::testing::WithParamInterface<ClearanceCase> {};

constexpr float Radius = 0.4f;
constexpr float M = ObstacleClearance::Margin;

// The runner faces +z; boxes are 2.4 wide and 1 deep unless said otherwise.
TEST_P(ObstacleClearanceTest, MovesTheBodyTheShortestWayClearButNeverForward) {
    const ClearanceCase& c = GetParam();
    engine::GameObject& object = scene.CreateGameObject("Block");
    object.transform().SetPosition(c.boxCentre);
    object.transform().SetRotation(engine::Transform::EulerToQuat({0.0f, c.boxYaw, 0.0f}));
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(c.boxSize);
    const glm::vec3 push = ObstacleClearance::Push(box, c.feet, {0, 0, 1}, Radius);
    EXPECT_NEAR(push.x, c.push.x, 1e-4f);
    EXPECT_NEAR(push.y, 0.0f, 1e-6f) << "the push stays on the road plane";
    EXPECT_NEAR(push.z, c.push.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ObstacleClearanceTest,
    ::testing::Values(
        // Front face at z = 9.5; a body 0.1 into it goes back by that and the margin.
        ClearanceCase{"head on", {0, 1, 10}, {2.4f, 2, 1}, 0, {0, 0, 9.2f}, {0, 0, -(0.1f + M)}},
        // Sunk deep (the old stall): still back out of the front face, not through the block.
        ClearanceCase{"sunk to the middle", {0, 1, 10}, {2.4f, 2, 1}, 0, {0, 0, 10}, {0, 0, -(0.9f + M)}},
        ClearanceCase{"just clear", {0, 1, 10}, {2.4f, 2, 1}, 0, {0, 0, 9.1f - M}, {0, 0, 0}},
        ClearanceCase{"beside it", {0, 1, 10}, {2.4f, 2, 1}, 0, {1.6f + M, 0, 10}, {0, 0, 0}},
        ClearanceCase{"already past it", {0, 1, 10}, {2.4f, 2, 1}, 0, {0, 0, 11}, {0, 0, 0}},
        // A crate sliding in from the left grazes the body's side: a small step right beats a
        // long way back.
        ClearanceCase{"grazed from the left", {-0.8f, 0.6f, 10}, {1.2f, 1.2f, 1.2f}, 0, {0, 0, 10}, {0.2f + M, 0, 0}},
        ClearanceCase{"grazed from the right", {0.8f, 0.6f, 10}, {1.2f, 1.2f, 1.2f}, 0, {0, 0, 10}, {-(0.2f + M), 0, 0}},
        // A spinner's bar counts as the box it is turned to: across the road it is a thin wall,
        // along the road the body steps round it.
        ClearanceCase{"bar across", {0, 0.7f, 10}, {4.2f, 0.4f, 0.4f}, 0, {0, 0, 9.5f}, {0, 0, -(0.1f + M)}},
        ClearanceCase{"bar along", {0, 0.7f, 10}, {4.2f, 0.4f, 0.4f}, 90, {0.3f, 0, 10}, {0.3f + M, 0, 0}}),
    ::test::NamedBy<ClearanceCase>([](const ClearanceCase& c) { return c.what; }));

}  // namespace
