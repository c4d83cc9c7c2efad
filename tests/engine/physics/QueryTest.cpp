#include "AllocationCounter.h"
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace physics_test;

namespace {

constexpr int kEnemy = 8;
constexpr int kGate = 9;
constexpr int kBlocker = 10;

// Along +z from the origin: a thin gate trigger at 3, an enemy box at 6, a blocker at 9.
class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        LayerMask::SetLayerName(kEnemy, "Enemy");
        LayerMask::SetLayerName(kGate, "MathGate");
        LayerMask::SetLayerName(kBlocker, "ProjectileBlocker");
        gate = &Place("Gate", 3.0f, {4, 4, 0.2f}, kGate, true);
        enemy = &Place("Enemy", 6.0f, glm::vec3(1.0f), kEnemy, false);
        blocker = &Place("Blocker", 9.0f, glm::vec3(1.0f), kBlocker, false);
        Step();
    }
    GameObject& Place(const char* name, float z, const glm::vec3& size, int layer, bool trigger) {
        GameObject& object = Object(name, {0, 0, z});
        object.SetLayer(layer);
        AddBox(object, size, trigger);
        return object;
    }
    std::string FirstHit(std::uint32_t mask, QueryTriggerInteraction triggers, float maxDistance = 20.0f) {
        RaycastHit hit;
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, maxDistance, hit, mask, triggers)) return "";
        return hit.gameObject->name();
    }
    GameObject* gate = nullptr;
    GameObject* enemy = nullptr;
    GameObject* blocker = nullptr;
};

struct RayCase {
    const char* name;
    std::vector<const char*> layers;  // empty: every layer
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    float maxDistance;
    const char* expected;  // "" when nothing is hit
};

class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, ClosestHitHonoursMaskAndTriggers) {
    const RayCase& c = GetParam();
    std::uint32_t mask = LayerMask::AllLayers;
    if (!c.layers.empty()) {
        mask = 0;
        for (const char* layer : c.layers) mask |= LayerMask::GetMask(layer);
    }
    world.SetQueriesHitTriggers(c.globalHitsTriggers);
    EXPECT_EQ(FirstHit(mask, c.triggers, c.maxDistance), c.expected);
}

using Q = QueryTriggerInteraction;
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMaskTest,
    ::testing::Values(RayCase{"TriggersIncluded", {"Enemy", "MathGate"}, Q::Collide, false, 20, "Gate"},
                      RayCase{"TriggersIgnored", {"Enemy", "MathGate"}, Q::Ignore, true, 20, "Enemy"},
                      RayCase{"GlobalSaysTriggers", {"Enemy", "MathGate"}, Q::UseGlobal, true, 20, "Gate"},
                      RayCase{"GlobalSaysNoTriggers", {"Enemy", "MathGate"}, Q::UseGlobal, false, 20, "Enemy"},
                      RayCase{"OnlyBlockers", {"ProjectileBlocker"}, Q::Collide, true, 20, "Blocker"},
                      RayCase{"EveryLayer", {}, Q::Ignore, true, 20, "Enemy"},
                      RayCase{"TooShort", {"Enemy"}, Q::Collide, true, 5, ""},
                      RayCase{"NoLayer", {"NoSuchLayer"}, Q::Collide, true, 20, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, SegmentHitReportsPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(world.Linecast({0.2f, 0.1f, 5.3f}, {0.2f, 0.1f, 5.9f}, hit));
    EXPECT_EQ(hit.collider, enemy->GetComponent<Collider>());
    EXPECT_EQ(hit.gameObject, enemy);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.2f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    // A segment that stops short, and one that starts inside the enemy, find nothing before the blocker.
    EXPECT_FALSE(world.Linecast({0, 0, 4.0f}, {0, 0, 5.4f}, hit));
    ASSERT_TRUE(world.Linecast({0, 0, 6.0f}, {0, 0, 9.0f}, hit));
    EXPECT_EQ(hit.gameObject, blocker);
}

// Fast movers cast one short segment a frame: a segment that starts a hair in front of a face,
// within the shape's collision margin, still meets it; one that starts just inside does not.
TEST_F(QueryTest, ASegmentStartingRightAtAFaceStillHitsIt) {
    // The last two lie within the tolerance of Bullet's convex cast (which reports a hit at the
    // start there); boxes are met exactly, so they must hit all the same.
    for (float gap : {0.03f, 0.01f, 0.005f, 0.0005f, 1e-5f}) {
        RaycastHit hit;
        ASSERT_TRUE(world.Linecast({0.2f, 0.1f, 5.5f - gap}, {0.2f, 0.1f, 6.0f - gap}, hit)) << gap;
        EXPECT_EQ(hit.gameObject, enemy) << gap;
        EXPECT_NEAR(hit.distance, gap, 2e-3f) << gap;
    }
    RaycastHit hit;
    EXPECT_FALSE(world.Linecast({0.2f, 0.1f, 5.51f}, {0.2f, 0.1f, 5.9f}, hit)) << "from just inside, going in";
}

// Chained segments share their ends: the face at a shared end belongs to the segment ending
// there and not to the one starting on it, so a mover meets it once wherever its steps fall.
TEST_F(QueryTest, AFaceOnASegmentsEndBelongsToThatSegmentOnly) {
    RaycastHit hit;
    ASSERT_TRUE(world.Linecast({0.2f, 0.1f, 5.0f}, {0.2f, 0.1f, 5.5f}, hit));
    EXPECT_EQ(hit.gameObject, enemy);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    EXPECT_FALSE(world.Linecast({0.2f, 0.1f, 5.5f}, {0.2f, 0.1f, 5.9f}, hit)) << "starting on the face, going in";
}

// Boxes and spheres are met exactly, turned and off their object's origin too; a segment ending
// on a sphere hits it and the next one, starting there, does not, as with a box's face.
struct ShapeRayCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
    const char* expected;  // "" when nothing is hit
    float distance;
    glm::vec3 normal;
};

class ShapeRayTest : public QueryTest, public ::testing::WithParamInterface<ShapeRayCase> {
protected:
    ShapeRayTest() {
        GameObject& turned = Object("Turned", {10, 0, 10});
        turned.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        AddBox(turned, glm::vec3(2.0f));
        AddSphere(Object("Ball", {20, -1, 20}), 1.0f).SetCenter({0, 1, 0});
        Step();
    }
};

TEST_P(ShapeRayTest, MeetsTheSurfaceWhereItIs) {
    const ShapeRayCase& c = GetParam();
    RaycastHit hit;
    const bool found = world.Linecast(c.from, c.to, hit, LayerMask::AllLayers, Q::Ignore);
    ASSERT_EQ(found ? hit.gameObject->name() : std::string(), c.expected);
    if (!found) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.normal)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - (c.from + glm::normalize(c.to - c.from) * c.distance)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRayTest,
    ::testing::Values(
        ShapeRayCase{"TurnedBoxFace", {10.3f, 0, 0}, {10.3f, 0, 20}, "Turned", 10.3f - std::sqrt(2.0f), {1, 0, -1}},
        ShapeRayCase{"BallOffCentre", {20.6f, 0, 0}, {20.6f, 0, 30}, "Ball", 19.2f, {0.6f, 0, -0.8f}},
        ShapeRayCase{"EndsOnBall", {20, 0, 18.5f}, {20, 0, 19}, "Ball", 0.5f, {0, 0, -1}},
        ShapeRayCase{"StartsOnBall", {20, 0, 19}, {20, 0, 19.5f}, "", 0, {}},
        ShapeRayCase{"StartsInBall", {20, 0, 20}, {20, 0, 22}, "", 0, {}},
        ShapeRayCase{"PassesBesideBall", {21.01f, 0, 0}, {21.01f, 0, 30}, "", 0, {}},
        ShapeRayCase{"StopsShortOfBall", {20, 0, 0}, {20, 0, 18.99f}, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, SwitchedOffCollidersAreNotHit) {
    enemy->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(FirstHit(LayerMask::AllLayers, Q::Ignore), "Blocker");
    blocker->SetActive(false);
    EXPECT_EQ(FirstHit(LayerMask::AllLayers, Q::Ignore), "");
    enemy->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(FirstHit(LayerMask::AllLayers, Q::Ignore), "Enemy");
}

TEST_F(QueryTest, MovedColliderIsFoundWhereTheNextStepPutsIt) {
    enemy->transform().SetPosition({0, 0, 12});
    EXPECT_EQ(FirstHit(LayerMask::GetMask("Enemy"), Q::Ignore), "Enemy");  // not synced yet
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, hit, LayerMask::GetMask("Enemy")));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
}

// Faces flush at the same distance: the older collider is hit, whichever way the boxes came
// into the world's tree (the twin re-entering makes the tree visit it first).
TEST_F(QueryTest, AnExactTieGoesToTheOlderCollider) {
    GameObject& twin = Place("Twin", 6.0f, glm::vec3(1.0f), kEnemy, false);
    Step();
    const std::uint32_t enemies = LayerMask::GetMask("Enemy");
    for (int round = 0; round < 2; ++round) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, hit, enemies)) << round;
        EXPECT_EQ(hit.gameObject, enemy) << round;
        EXPECT_NEAR(hit.distance, 5.5f, 1e-3f) << round;
        twin.SetActive(false);
        twin.SetActive(true);
        Step();
    }
}

TEST_F(QueryTest, OverlapFillsOnlyTheCallersBuffer) {
    // Ten small balls in a row on the enemy layer, one more as a trigger.
    for (int i = 0; i < 10; ++i) {
        GameObject& ball = Object("Ball", {0.3f * static_cast<float>(i), 10.0f, 0});
        ball.SetLayer(kEnemy);
        AddSphere(ball, 0.1f);
    }
    GameObject& zone = Object("Zone", {0, 10, 0});
    zone.SetLayer(kEnemy);
    AddSphere(zone, 0.1f, true);
    const std::uint32_t enemies = LayerMask::GetMask("Enemy");

    struct Case {
        int capacity;
        float radius;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        int expected;
    };
    const Case cases[] = {
        {3, 5.0f, enemies, Q::Collide, 3},       {32, 5.0f, enemies, Q::Collide, 11},
        {32, 5.0f, enemies, Q::Ignore, 10},      {32, 0.05f, enemies, Q::Collide, 2},
        {32, 5.0f, LayerMask::GetMask("ProjectileBlocker"), Q::Collide, 0}, {0, 5.0f, enemies, Q::Collide, 0},
    };
    for (const Case& c : cases) {
        Collider* buffer[33];
        std::fill(std::begin(buffer), std::end(buffer), nullptr);
        const int count = world.OverlapSphereNonAlloc({0, 10, 0}, c.radius, buffer, c.capacity, c.mask, c.triggers);
        EXPECT_EQ(count, c.expected) << "capacity " << c.capacity << " radius " << c.radius;
        for (int i = 0; i < count; ++i) EXPECT_EQ(buffer[i]->gameObject().layer(), kEnemy);
        EXPECT_EQ(buffer[c.capacity], nullptr) << "wrote past the capacity";
    }
}

// What a full buffer keeps and the order of the results follow the colliders' age, never the
// shape of the world's tree, which every collider re-entering or moving reshapes.
TEST_F(QueryTest, OverlapKeepsTheOldestInAgeOrderHoweverTheTreeIsShaped) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < 8; ++i) {
        balls.push_back(&Object("Ball", {0.3f * static_cast<float>(i), 10.0f, 0}));
        AddSphere(*balls.back(), 0.1f);
    }
    Step();
    auto ids = [](Collider** results, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(results[i]->InstanceID());
        return out;
    };
    Collider* all[16];
    const std::vector<int> oldestFirst = ids(all, world.OverlapSphereNonAlloc({1, 10, 0}, 5.0f, all, 16));
    ASSERT_EQ(oldestFirst.size(), balls.size());
    EXPECT_TRUE(std::is_sorted(oldestFirst.begin(), oldestFirst.end()));
    // The oldest balls re-enter last, in reverse, and the rest swap places: the tree now meets
    // them in quite another order.
    for (int i = 3; i >= 0; --i) {
        balls[static_cast<std::size_t>(i)]->SetActive(false);
        balls[static_cast<std::size_t>(i)]->SetActive(true);
    }
    for (std::size_t i = 4; i < balls.size(); ++i) {
        balls[i]->transform().SetPosition({0.3f * static_cast<float>(11 - i), 10.0f, 0});
    }
    Step();
    for (const int capacity : {16, 3, 1}) {
        Collider* buffer[16];
        const int count = world.OverlapSphereNonAlloc({1, 10, 0}, 5.0f, buffer, capacity);
        const std::vector<int> expected(oldestFirst.begin(), oldestFirst.begin() + std::min<int>(capacity, 8));
        EXPECT_EQ(ids(buffer, count), expected) << "capacity " << capacity;
    }
}

TEST_F(QueryTest, QueriesAllocateNothing) {
    for (int i = 0; i < 20; ++i) AddSphere(Object("Ball", {0.2f * static_cast<float>(i), 10.0f, 0}), 0.3f);
    Step();
    Collider* buffer[5];
    RaycastHit hit;
    // Warm up once: first calls may size Bullet's reusable scratch space.
    world.OverlapSphereNonAlloc({1, 10, 0}, 2.0f, buffer, 5);
    Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit);
    const long before = AllocationCount();
    EXPECT_GT(before, 0) << "the counter must see the scene being built";
    int found = 0;
    for (int i = 0; i < 1000; ++i) {
        found += world.OverlapSphereNonAlloc({0.1f * static_cast<float>(i % 30), 10.0f, 0}, 1.0f, buffer, 5);
        found += Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit) ? 1 : 0;
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(found, 1000);
}

}  // namespace
