#include "PhysicsTestScene.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using namespace physics_test;

namespace {

struct BlastCase {
    const char* name;
    glm::vec3 body;
    float radius;
    float upwards;
    ForceMode mode;
    bool kinematic;
    RigidbodyConstraints constraints;
    glm::vec3 expectedVelocity;
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

// A blast of force 10 at the origin on a 2 kg ball, read straight after the push.
TEST_P(ExplosionTest, PushPointsAwayFromTheRaisedBlastAndFallsOff) {
    const BlastCase& c = GetParam();
    GameObject& ball = Object("Ball", c.body);
    AddSphere(ball, 0.5f);
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.SetIsKinematic(c.kinematic);
    body.SetConstraints(c.constraints);
    body.AddExplosionForce(10.0f, {0, 0, 0}, c.radius, c.upwards, c.mode);
    const glm::vec3 v = body.velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);
}

// At distance 2 of radius 5 the fall-off leaves 60%: 10 × 0.6 / 2 kg = 3 units per second.
const float kDiagonal = 3.0f / std::sqrt(2.0f);
using RC = RigidbodyConstraints;
INSTANTIATE_TEST_SUITE_P(
    Blasts, ExplosionTest,
    ::testing::Values(
        BlastCase{"Sideways", {2, 0, 0}, 5, 0, ForceMode::Impulse, false, RC::None, {3, 0, 0}},
        BlastCase{"UpwardsModifierLifts", {2, 0, 0}, 5, 2, ForceMode::Impulse, false, RC::None,
                  {kDiagonal, kDiagonal, 0}},
        BlastCase{"OutsideRadius", {6, 0, 0}, 5, 0, ForceMode::Impulse, false, RC::None, {0, 0, 0}},
        BlastCase{"ZeroRadiusIsFullForceAnywhere", {0, 0, -100}, 0, 0, ForceMode::Impulse, false, RC::None,
                  {0, 0, -5}},
        BlastCase{"VelocityChangeIgnoresMass", {2, 0, 0}, 5, 0, ForceMode::VelocityChange, false, RC::None,
                  {6, 0, 0}},
        BlastCase{"KinematicIsUntouched", {2, 0, 0}, 5, 0, ForceMode::Impulse, true, RC::None, {0, 0, 0}},
        BlastCase{"FrozenAxisStaysStill", {2, 0, 0}, 5, 2, ForceMode::Impulse, false,
                  RC::FreezePositionX | RC::FreezeRotation, {0, kDiagonal, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DroppedBoxLandsRestsAndReportsTheCollisionOnce) {
    GameObject& floor = Object("Floor", {0, -0.5f, 0});
    AddBox(floor, {10, 1, 10});
    floor.AddComponent<ContactRecorder>("floor");
    GameObject& crate = Object("Crate", {0, 2, 0});
    AddBox(crate, glm::vec3(1.0f));
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<ContactRecorder>("crate");
    Step(180);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
    const auto log = TakeLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "floor.CollisionEnter(Crate)");
    EXPECT_EQ(log[1], "crate.CollisionEnter(Floor)");
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate.CollisionEnter(Floor)"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "crate.CollisionExit(Floor)"), 0);
    // Lifting it by hand teleports it; it falls again from there.
    crate.transform().SetPosition({3, 4, 0});
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"floor.CollisionExit(Crate)", "crate.CollisionExit(Floor)"}));
    EXPECT_NEAR(crate.transform().position().x, 3.0f, 1e-4f);
    EXPECT_LT(crate.transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject& pusher = Object("Pusher", {-2, 0.5f, 0});
    AddBox(pusher, glm::vec3(1.0f));
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& ball = Object("Ball", {0, 0.5f, 0});
    AddSphere(ball, 0.5f);
    ball.AddComponent<Rigidbody>().SetUseGravity(false);
    for (int i = 0; i < 60; ++i) {
        pusher.transform().Translate({0.05f, 0, 0});
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);  // never moved by the solver
    EXPECT_GT(ball.transform().position().x, 1.9f);
}

// A kinematic body's velocity is what its last step's move makes it, however long it rested
// before and whatever was set by hand in between; resting bodies are not worked out afresh
// every step, which must not show. One row per step: the move made before it, the velocity
// expected after it (a 0.05 move in a 1/60 s step is 3 per second).
TEST_F(PhysicsTest, KinematicVelocityFollowsTheLastStepsMove) {
    struct Row {
        float move;
        bool setByHand;
        float expected;
    };
    const Row rows[] = {
        {0.05f, false, 3.0f},  {0.0f, false, 0.0f},  {0.0f, false, 0.0f}, {0.0f, false, 0.0f},
        {0.05f, false, 3.0f},  {0.05f, false, 3.0f}, {0.0f, false, 0.0f}, {0.0f, false, 0.0f},
        {0.0f, true, 0.0f},    {0.0f, false, 0.0f},  {-0.1f, false, -6.0f}, {0.0f, false, 0.0f},
    };
    GameObject& platform = Object("Platform", {0, 0, 0});
    platform.transform().SetRotation(Transform::EulerToQuat({0, 30, 0}));
    AddBox(platform, glm::vec3(1.0f));
    auto& body = platform.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    Step(3);
    const glm::vec3 restingSpin = body.angularVelocity();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        if (row.move != 0.0f) platform.transform().Translate({row.move, 0, 0});
        if (row.setByHand) body.SetVelocity({5, 0, 0});
        Step();
        EXPECT_NEAR(body.velocity().x, row.expected, 1e-3f) << "step " << i;
        if (row.move == 0.0f) {
            EXPECT_EQ(body.angularVelocity(), restingSpin) << "step " << i;
        }
    }
}

// The layered gate's wall: kinematic fragments with convex hulls, re-parented and blown away.
TEST_F(PhysicsTest, KinematicFragmentTurnedDynamicFliesFromTheBlast) {
    GameObject& holder = Object("Wall_root", {0, 1, 5});
    GameObject& shard = scene.CreateGameObject("Shard", &holder.transform());
    shard.transform().SetLocalPosition({0.5f, 0, 0});
    auto& hull = shard.AddComponent<MeshCollider>();
    hull.SetConvex(true);
    hull.SetMesh({{-0.1f, -0.1f, -0.1f}, {0.1f, -0.1f, -0.1f}, {0, 0.1f, -0.1f}, {0, 0, 0.1f}});
    auto& body = shard.AddComponent<Rigidbody>();
    body.SetMass(0.1f);
    body.SetIsKinematic(true);
    Step(10);
    EXPECT_NEAR(shard.transform().position().y, 1.0f, 1e-5f);

    GameObject& manager = Object("Manager", {0, 0, 0});
    shard.transform().SetParent(&manager.transform(), true);
    body.SetMass(1.0f);
    body.SetDrag(0.5f);
    body.SetIsKinematic(false);
    const glm::vec3 center = body.worldCenterOfMass();
    body.AddExplosionForce(100.0f, center + glm::vec3(0, 0, 0.1f), 100.0f, 100.0f, ForceMode::Impulse);
    const glm::vec3 v = body.velocity();
    EXPECT_GT(v.y, 99.0f * 0.99f);
    EXPECT_LT(v.z, 0.0f);
    Step(5);
    EXPECT_GT(shard.transform().position().y, 2.0f);
}

// The root of a patrolling obstacle: a kinematic body without a collider moves as a point and
// touches nothing itself, while the trigger on its moving child reports to it.
TEST_F(PhysicsTest, ShapelessBodyTouchesNothingButHearsItsChildTrigger) {
    GameObject& wall = Object("Wall", {0, 0.5f, 0});
    AddBox(wall, glm::vec3(1.0f));
    wall.AddComponent<ContactRecorder>("wall");
    GameObject& root = Object("Patroller", {0, 0.5f, 0});  // its point sits inside the wall
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    root.AddComponent<ContactRecorder>("root");
    GameObject& part = scene.CreateGameObject("Part", &root.transform());
    part.transform().SetLocalPosition({-3, 0, 0});
    AddBox(part, glm::vec3(0.5f), true);
    std::vector<std::string> log;
    for (int i = 0; i < 24; ++i) {
        part.transform().SetLocalPosition({-3.0f + 0.25f * static_cast<float>(i + 1), 0, 0});
        Step();
        for (const std::string& line : TakeLog()) {
            if (line.find("Stay") == std::string::npos) log.push_back(line);
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"wall.TriggerEnter(Part)", "root.TriggerEnter(Wall)",
                                             "wall.TriggerExit(Part)", "root.TriggerExit(Wall)"}));
}

}  // namespace
