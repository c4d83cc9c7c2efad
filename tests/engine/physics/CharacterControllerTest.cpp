#include "PhysicsTestScene.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/SplineGround.h"

#include <cmath>
#include <memory>
#include <string>

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 20 × 20 floor whose top is y = 0 and a standard 2 m controller standing on it at the origin.
class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterControllerTest() : hero(Object("Hero", {0, 0, 0})), controller(hero.AddComponent<CharacterController>()) {
        AddBox(Object("Floor", {0, -0.5f, 0}), {20, 1, 20});
        controller.SetCenter({0, 1, 0});
        Step();
    }
    GameObject& Block(const char* name, const glm::vec3& center, const glm::vec3& size) {
        GameObject& block = Object(name, center);
        AddBox(block, size);
        return block;
    }
    // What the runner does each frame: its own gravity while airborne, then the move.
    void Walk(const glm::vec3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            _fall = controller.isGrounded() ? 0.0f : _fall - 9.81f * kFrame;
            controller.Move(perFrame + glm::vec3(0, _fall * kFrame, 0));
            Step();
        }
    }
    glm::vec3 Feet() const { return hero.transform().position(); }

    GameObject& hero;
    CharacterController& controller;

private:
    float _fall = 0.0f;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStaysGrounded) {
    hero.transform().SetPosition({0, 1.5f, 0});
    Walk({0, 0, 0}, 60);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_GE(Feet().y, 0.0f);
    EXPECT_LE(Feet().y, controller.skinWidth() + 0.011f);
    // Running on flat ground keeps it grounded every frame.
    for (int i = 0; i < 30; ++i) {
        Walk({0, 0, 0.1f}, 1);
        EXPECT_TRUE(controller.isGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(Feet().z, 3.0f, 1e-3f);
}

// The road is a triangle mesh, wound whichever way its generator likes.
TEST_F(CharacterControllerTest, RunsOnAMeshFloorWoundEitherWay) {
    const std::vector<glm::vec3> corners{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    const std::vector<std::vector<std::uint32_t>> windings{{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    for (const auto& indices : windings) {
        GameObject& road = Object("Road", {100, 2, 0});
        road.AddComponent<MeshCollider>().SetMesh(corners, indices);
        hero.transform().SetPosition({100, 3, 0});
        Walk({0, 0, 0}, 40);
        EXPECT_TRUE(controller.isGrounded());
        EXPECT_NEAR(Feet().y, 2.0f + controller.skinWidth(), 0.011f);
        Walk({0.02f, 0, 0.1f}, 60);
        EXPECT_TRUE(controller.isGrounded());
        EXPECT_NEAR(Feet().y, 2.0f + controller.skinWidth(), 0.011f);
        EXPECT_NEAR(Feet().z, 6.0f, 1e-3f);
        scene.DestroyImmediate(road);
    }
}

// Falling onto a mesh stops `skinWidth` above first contact, whether the capsule comes down on
// a face, on the seam between two triangles, or hangs over the mesh's rim or corner and rests
// its round foot on the edge (lower by how far the foot's centre is past the edge). The mesh is
// turned a quarter round, so its seam runs along x = -z.
TEST_F(CharacterControllerTest, LandsOnMeshFacesSeamsAndRims) {
    GameObject& road = Object("Road", {100, 0, 0});
    road.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    road.AddComponent<MeshCollider>().SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                              {0, 1, 2, 0, 2, 3});
    struct Case {
        const char* where;
        glm::vec2 at;
        float pastEdge;
    };
    const Case cases[] = {{"face", {3, -5}, 0.0f},
                          {"seam", {2, -2}, 0.0f},
                          {"rim", {10.3f, 0}, 0.3f},
                          {"corner", {10.2f, 10.2f}, std::sqrt(0.08f)}};
    const float r = controller.radius();
    for (const Case& c : cases) {
        hero.transform().SetPosition({100.0f + c.at.x, 1.0f, c.at.y});
        Walk({0, 0, 0}, 40);
        EXPECT_TRUE(controller.isGrounded()) << c.where;
        const float expected = controller.skinWidth() + std::sqrt(r * r - c.pastEdge * c.pastEdge) - r;
        EXPECT_NEAR(Feet().y, expected, 2e-3f) << c.where;
    }
}

// Standing still, then creeping a few millimetres a frame under a ceiling lower than a step, it
// stays where it landed, grounded every frame, and feels the ceiling every creeping frame: what a
// move looks at above and below it does not shrink with a small motion.
TEST_F(CharacterControllerTest, StandsAndCreepsUnderALowCeilingWithoutDrifting) {
    struct Case {
        const char* floor;
        glm::vec3 at;
        bool mesh;
    };
    const Case cases[] = {{"box", {0, 0, 0}, false}, {"mesh", {100, 2, 0}, true}};
    const auto flag = [&](CharacterController::CollisionFlags which) {
        return (static_cast<unsigned>(controller.collisionFlags()) & static_cast<unsigned>(which)) != 0;
    };
    for (const Case& c : cases) {
        if (c.mesh) {
            Object("Road", c.at).AddComponent<MeshCollider>().SetMesh(
                {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3});
        }
        const float gap = 0.15f;  // below the step offset
        Block("Ceiling", c.at + glm::vec3(0, controller.skinWidth() + controller.height() + gap + 0.25f, 3),
              {4, 0.5f, 4});
        hero.transform().SetPosition(c.at + glm::vec3(0, 0.5f, 0));
        Walk({0, 0, 0}, 40);
        const float landed = Feet().y;
        EXPECT_NEAR(landed, c.at.y + controller.skinWidth(), 0.011f) << c.floor;
        for (int i = 0; i < 20; ++i) {
            Walk({0, 0, 0}, 1);
            EXPECT_TRUE(controller.isGrounded()) << c.floor << " still, frame " << i;
            EXPECT_FLOAT_EQ(Feet().y, landed) << c.floor << " still, frame " << i;
        }
        hero.transform().SetPosition({c.at.x, landed, c.at.z + 3});
        for (int i = 0; i < 30; ++i) {
            Walk({0, 0, 0.005f}, 1);
            EXPECT_TRUE(controller.isGrounded()) << c.floor << " creeping, frame " << i;
            EXPECT_TRUE(flag(CharacterController::CollisionFlags::Above)) << c.floor << " creeping, frame " << i;
            EXPECT_NEAR(Feet().y, landed, 1e-4f) << c.floor << " creeping, frame " << i;
        }
    }
}

TEST_F(CharacterControllerTest, WallStopsItAndItSlidesAlong) {
    Block("Wall", {0, 1.5f, 3}, {20, 3, 0.5f});
    Walk({0, 0, 0.1f}, 60);
    const float stop = 3.0f - 0.25f - controller.radius();
    EXPECT_LE(Feet().z, stop);
    EXPECT_GE(Feet().z, stop - controller.skinWidth() - 0.01f);
    EXPECT_TRUE(controller.isGrounded());
    // Pressed diagonally into the wall it keeps moving sideways.
    const float x = Feet().x;
    Walk({0.1f, 0, 0.1f}, 20);
    EXPECT_NEAR(Feet().x - x, 2.0f, 0.05f);
    EXPECT_LE(Feet().z, stop);
    EXPECT_NE(static_cast<unsigned>(controller.collisionFlags()) &
                  static_cast<unsigned>(CharacterController::CollisionFlags::Sides),
              0u);
}

TEST_F(CharacterControllerTest, OneHugeMoveDoesNotTunnelThroughAThinWall) {
    Block("Sheet", {0, 1.5f, 3}, {20, 3, 0.05f});
    controller.Move({0, 0, 10});
    EXPECT_LT(Feet().z, 3.0f - controller.radius());
}

// Walking +z from the origin for a second at 6 m/s towards a ledge or a ramp.
struct ObstacleCase {
    const char* name;
    glm::vec3 center;
    glm::vec3 size;
    float tiltDegrees;  // about x, rising towards +z
    bool climbs;
    float limit;  // climbs: height reached above this; blocked: stays before this z
};

class ObstacleTest : public CharacterControllerTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, ClimbsLowLedgesAndGentleSlopesOnly) {
    const ObstacleCase& c = GetParam();
    GameObject& obstacle = Block("Obstacle", c.center, c.size);
    obstacle.transform().SetEulerAngles({-c.tiltDegrees, 0, 0});
    Walk({0, 0, 0}, 5);
    Walk({0, 0, 0.1f}, 60);
    if (c.climbs) {
        EXPECT_GT(Feet().y, c.limit);
        EXPECT_GT(Feet().z, 5.0f);
    } else {
        EXPECT_LT(Feet().z, c.limit);
        EXPECT_LT(Feet().y, 0.1f);
    }
}

// The ledges' faces are at z = 1; the ramps meet the floor near z = 4.8.
INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleTest,
                         ::testing::Values(ObstacleCase{"LowLedge", {0, 0.1f, 3}, {20, 0.2f, 4}, 0, true, 0.15f},
                                           ObstacleCase{"HighLedge", {0, 0.3f, 3}, {20, 0.6f, 4}, 0, false, 0.51f},
                                           ObstacleCase{"GentleRamp", {0, 0, 5}, {20, 0.2f, 12}, 30, true, 0.3f},
                                           ObstacleCase{"SteepRamp", {0, 0, 5}, {20, 0.2f, 12}, 60, false, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, WalkingIntoATriggerReportsIt) {
    GameObject& band = Object("Band", {0, 0.5f, 3});
    AddBox(band, {6, 1, 1}, true);
    band.AddComponent<ContactRecorder>("band");
    hero.AddComponent<ContactRecorder>("hero");
    Walk({0, 0, 0.1f}, 60);
    const auto log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero.TriggerEnter(Band)"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hero.TriggerExit(Band)"), 1);
    EXPECT_GT(Feet().z, 5.0f);  // triggers never block
}

// Roads carry their walking surface in closed form. The box standing for each road's shape
// reaches half a metre above the surface, so that walking on the shape would show.
class KnownSurfaceTest : public CharacterControllerTest {
protected:
    // A road at x = 100 along +z, 6 wide and 20 long, climbing `rise` over its length.
    GameObject& Road(float rise = 0.0f) {
        GameObject& road = Object("Road", {100, 0, 0});
        BoxCollider& shape = AddBox(road, {6, rise + 1.0f, 20});
        shape.SetCenter({0, rise * 0.5f, 10});
        shape.SetGroundSurface(std::make_shared<SplineGround>(SplinePath({{{0, 0, 0}, 6.0f}, {{0, rise, 20}, 6.0f}})));
        return road;
    }
    // How high the feet stand above a plane rising `slope` per unit forward: the round foot
    // touches the plane off-centre, and lands the skin short of it, measured straight down; ground
    // within the skin and the probe below it still counts as stood on.
    void ExpectStanding(float slope, const std::string& what) const {
        const float r = controller.radius();
        const float lowest = r * std::sqrt(1.0f + slope * slope) - r + controller.skinWidth();
        const float above = Feet().y - slope * Feet().z;
        EXPECT_GE(above, lowest - 1e-4f) << what;
        EXPECT_LE(above, lowest + 0.011f) << what;
    }
    bool Grounded() const { return controller.isGrounded(); }
};

TEST_F(KnownSurfaceTest, WalksOnTheSurfaceUpAndAlongIt) {
    struct Case {
        const char* road;
        float rise;
    };
    for (const Case& c : {Case{"flat", 0.0f}, Case{"ramp", 4.0f}}) {
        GameObject& road = Road(c.rise);
        const float slope = c.rise / 20.0f;
        hero.transform().SetPosition({100, 0.3f + slope * 2.0f, 2});
        Walk({0, 0, 0}, 40);
        EXPECT_TRUE(Grounded()) << c.road;
        ExpectStanding(slope, c.road);
        for (int i = 0; i < 100; ++i) {
            Walk({0.01f, 0, 0.1f}, 1);
            ASSERT_TRUE(Grounded()) << c.road << " frame " << i;
            ExpectStanding(slope, std::string(c.road) + " frame " + std::to_string(i));
        }
        EXPECT_NEAR(Feet().z, 12.0f, 0.05f) << c.road;
        EXPECT_NEAR(Feet().x, 101.0f, 1e-3f) << c.road;
        scene.DestroyImmediate(road);
    }
}

// Nothing holds it up where the surface ends: past an edge or the end, once its centre is over
// the void, it falls.
TEST_F(KnownSurfaceTest, FallsOffTheEdgesAndTheEnd) {
    struct Case {
        const char* way;
        glm::vec3 from;
        glm::vec3 step;
        float lastFooting;  // the centre's coordinate along `step` where the surface stops
    };
    const Case cases[] = {{"left edge", {99, 0.1f, 10}, {-0.05f, 0, 0}, -97.0f},
                          {"right edge", {101, 0.1f, 10}, {0.05f, 0, 0}, 103.0f},
                          {"end", {100, 0.1f, 18}, {0, 0, 0.05f}, 20.0f}};
    GameObject& road = Road();
    for (const Case& c : cases) {
        hero.transform().SetPosition(c.from);
        Walk({0, 0, 0}, 20);
        ASSERT_TRUE(Grounded()) << c.way;
        const glm::vec3 along = glm::normalize(c.step);
        int frames = 0;
        while (Grounded() && frames < 200) {
            Walk(c.step, 1);
            ++frames;
        }
        EXPECT_FALSE(Grounded()) << c.way;
        EXPECT_NEAR(glm::dot(Feet(), along), c.lastFooting, 0.06f) << c.way;
        Walk({0, 0, 0}, 30);
        EXPECT_LT(Feet().y, -1.0f) << c.way;
    }
    scene.DestroyImmediate(road);
}

// The solids on a road are met as ever: a low block is stepped onto, a wall stops the walk.
TEST_F(KnownSurfaceTest, StepsOntoLowBlocksAndStopsAtWalls) {
    struct Case {
        const char* block;
        float height;
        bool climbs;
    };
    GameObject& road = Road();
    for (const Case& c : {Case{"kerb", 0.2f, true}, Case{"wall", 2.0f, false}}) {
        GameObject& block = Block(c.block, {100, c.height * 0.5f, 8}, {6, c.height, 1});
        hero.transform().SetPosition({100, 0.1f, 4});
        Walk({0, 0, 0}, 20);
        Walk({0, 0, 0.1f}, 40);
        if (c.climbs) {
            EXPECT_GT(Feet().z, 7.5f) << c.block;
            EXPECT_TRUE(Grounded()) << c.block;
        } else {
            EXPECT_LT(Feet().z, 7.5f - controller.radius() + 1e-3f) << c.block;
            EXPECT_GT(Feet().z, 7.5f - controller.radius() - controller.skinWidth() - 0.01f) << c.block;
            EXPECT_TRUE(Grounded()) << c.block;
            ExpectStanding(0.0f, c.block);
        }
        scene.DestroyImmediate(block);
    }
    scene.DestroyImmediate(road);
}

// Left sunk into the surface, it is lifted out at its next move; left with its centre below the
// surface, it is under the road and falls on.
TEST_F(KnownSurfaceTest, LiftsOutOfTheSurfaceOnlyFromAbove) {
    GameObject& road = Road();
    hero.transform().SetPosition({100, -0.4f, 10});
    controller.Move({0, 0, 0});
    EXPECT_NEAR(Feet().y, 0.0f, 2e-3f);
    hero.transform().SetPosition({100, -1.2f, 10});
    Walk({0, 0, 0}, 10);
    EXPECT_FALSE(Grounded());
    EXPECT_LT(Feet().y, -1.2f);
    scene.DestroyImmediate(road);
}

}  // namespace
