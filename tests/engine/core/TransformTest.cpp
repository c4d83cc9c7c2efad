#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, ParentingComposesAndKeepsWorldPoseWhenAsked) {
    Scene scene;
    Transform& parent = scene.CreateGameObject("P").transform();
    Transform& child = scene.CreateGameObject("C").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});  // forward now points at +x
    ExpectNear(parent.forward(), {1, 0, 0});
    ExpectNear(parent.right(), {0, 0, -1});

    child.SetPosition({0, 0, 5});
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {0, 0, 5});
    child.SetParent(nullptr);
    child.SetParent(&parent, false);
    ExpectNear(child.position(), {15, 0, 0});  // local forward 5 follows the parent's forward (+x)
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 5});
    EXPECT_EQ(parent.Find("C"), &child);
}

TEST(TransformTest, EulerRoundTripAndLookAt) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 90}, {350, 10, 5}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::EulerToQuat(e);
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    Scene scene;
    Transform& t = scene.CreateGameObject("T").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -10});
    ExpectNear(t.forward(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
}

// A transform keeps its own pose's matrix while only its ancestors move: after any mix of moves
// up and down the tree its world matrix must still be, to the bit, the product made afresh.
TEST(TransformTest, WorldMatricesStayExactWhenParentsAndChildrenMoveInTurn) {
    Scene scene;
    Transform& root = scene.CreateGameObject("Root").transform();
    Transform& middle = scene.CreateGameObject("Middle", &root).transform();
    Transform& leaf = scene.CreateGameObject("Leaf", &middle).transform();
    auto local = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    auto expectExact = [&](const char* after) {
        const glm::mat4 expected = local(root) * local(middle) * local(leaf);
        EXPECT_EQ(std::memcmp(&leaf.localToWorldMatrix(), &expected, sizeof expected), 0) << after;
    };
    leaf.SetLocalPosition({0.3f, -1.1f, 0.25f});
    middle.SetLocalEulerAngles({10, 20, 30});
    expectExact("first read");
    root.SetLocalPositionAndRotation({5, 0, -2}, Transform::EulerToQuat({0, 45, 0}));
    expectExact("the root moved");
    middle.SetLocalScale({1, 1.02f, 1});
    expectExact("the middle scaled");
    leaf.SetLocalRotation(Transform::EulerToQuat({-25, 0, 0}));
    expectExact("the leaf turned");
    leaf.SetParent(&root, true);
    leaf.SetParent(&middle, true);
    expectExact("the leaf re-parented, keeping its world pose");
}
