/*
 * Checks that a collider's world bounds follow its object's scale, rotation and centre, and that a
 * static box picks up transform changes at a step. It also checks that a mesh without a usable
 * triangle warns and stops no ray. The parameterised test sets the transform, lets the case's
 * callback add and configure one collider, then compares bounds without stepping. The plain tests
 * use the fixture's scene and step it themselves where a moved object has to be synced.
 */
#include "PhysicsTestScene.h"

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

#include <functional>

using namespace engine;
using namespace physics_test;

namespace {

struct ShapeCase {
    const char* name;
    glm::vec3 scale;
    glm::vec3 eulerDegrees;
    // Called after the transform is set, so scale and rotation are already in place when the
    // collider is added. It returns the base type, which lets one test body serve every shape.
    std::function<Collider&(GameObject&)> add;
    glm::vec3 expectedSize;
    glm::vec3 expectedCenter;  // object at (10, 0, 0)
};

class ColliderShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShapeTest, BoundsFollowScaleRotationAndCentre) {
    const ShapeCase& c = GetParam();
    GameObject& object = Object("Shape", {10, 0, 0});
    object.transform().SetLocalScale(c.scale);
    object.transform().SetEulerAngles(c.eulerDegrees);
    Collider& collider = c.add(object);
    const Bounds bounds = collider.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        // Convex hulls keep a 1 cm margin around their points.
        EXPECT_NEAR(bounds.size()[axis], c.expectedSize[axis], 0.021f) << "axis " << axis;
        // A margin grows both sides alike and leaves the centre where it was, so the centre can be
        // held to a far tighter tolerance than the size.
        EXPECT_NEAR(bounds.center[axis], c.expectedCenter[axis], 1e-4f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(
        ShapeCase{"BoxScaled", {2, 1, 1}, {0, 0, 0},
                  [](GameObject& o) -> Collider& {
                      auto& b = o.AddComponent<BoxCollider>();
                      // Only x is scaled, so 1 x 2 x 3 becomes 2 x 2 x 3, and the centre's offset
                      // of 1 along y stays 1.
                      b.SetSize({1, 2, 3});
                      b.SetCenter({0, 1, 0});
                      return b;
                  },
                  {2, 2, 3}, {10, 1, 0}},
        ShapeCase{"BoxTurnedQuarter", {1, 1, 1}, {0, 90, 0},
                  [](GameObject& o) -> Collider& {
                      auto& b = o.AddComponent<BoxCollider>();
                      // A quarter turn about y brings local z onto world x: the long side of 3
                      // ends up on x, and the centre offset of 1 moves the bounds from 10 to 11.
                      b.SetSize({1, 1, 3});
                      b.SetCenter({0, 0, 1});
                      return b;
                  },
                  {3, 1, 1}, {11, 0, 0}},
        ShapeCase{"SphereTakesLargestScale", {1, 3, 1}, {0, 0, 0},
                  [](GameObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); }, {3, 3, 3}, {10, 0, 0}},
        ShapeCase{"CapsuleAlongX", {1, 2, 1}, {0, 0, 0},
                  [](GameObject& o) -> Collider& {
                      auto& c = o.AddComponent<CapsuleCollider>();
                      c.SetDirection(CapsuleCollider::Direction::X);
                      // The length runs along x, whose scale is 1, and stays 3. The y scale of 2
                      // widens both cross axes, z included, since the cross section stays round.
                      c.SetHeight(3);
                      return c;
                  },
                  {3, 2, 2}, {10, 0, 0}},
        ShapeCase{"ConvexHullScaled", {2, 2, 2}, {0, 0, 0},
                  [](GameObject& o) -> Collider& {
                      auto& m = o.AddComponent<MeshCollider>();
                      m.SetConvex(true);
                      // The corners span 0 to 1 on each axis, doubled to 0 to 2, so the centre
                      // lies 1 from the object. The extra 0.02 in the expected size is the margin
                      // on both sides.
                      m.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
                      return m;
                  },
                  {2.02f, 2.02f, 2.02f}, {11, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticColliderFollowsMovesAndRescalesAtTheNextStep) {
    GameObject& object = Object("Block", {0, 0, 0});
    BoxCollider& box = AddBox(object, glm::vec3(1.0f));
    object.transform().SetPosition({0, 0, 4});
    object.transform().SetLocalScale(glm::vec3(2.0f));
    // The new transform has not reached the collider yet; bounds keep the old place until the step
    // below.
    EXPECT_NEAR(box.bounds().center.z, 0.0f, 1e-5f);
    Step();
    EXPECT_NEAR(box.bounds().center.z, 4.0f, 1e-5f);
    EXPECT_NEAR(box.bounds().size().x, 2.0f, 1e-4f);
    box.SetEnabled(false);
    // Disabling takes effect at once, without a step, and leaves bounds of zero size.
    EXPECT_EQ(box.bounds().size(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, BrokenMeshWarnsAndCollidesWithNothing) {
    std::vector<std::string> warnings;
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning) warnings.emplace_back(line);
    });
    GameObject& object = Object("Broken", {0, 0, 0});
    auto& mesh = object.AddComponent<MeshCollider>();
    EXPECT_TRUE(warnings.empty()) << "a collider waiting for its mesh is not broken";
    // Index 7 points past the three vertices, which spoils the only full triple; the fourth index
    // alone makes no triangle.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7, 0});
    // The listener writes to a local vector by reference, so it must be gone before the test
    // returns.
    Log::RemoveListener(token);
    EXPECT_EQ(warnings.size(), 2u);  // the bad triangle, then no triangle left
    RaycastHit hit;
    // The ray passes through (0.2, 0, 0.2), inside the triangle the three vertices would span, so
    // a hit would mean that a shape was built after all.
    EXPECT_FALSE(world.Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 5, hit));
}

}  // namespace
