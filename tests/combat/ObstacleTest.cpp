/*
 * Puts obstacles into a small level and drives them with physics steps and game time, checking
 * contacts, deaths, patrols, labels and scrolling. Most tests parent their obstacles to one
 * manager, finish wiring the fields and then call the manager's Initialize, which sets the
 * obstacles up. State reports are subscribed to after that call, so the recorded lists begin with
 * what the test itself provokes. Damage comes either from the player's body touching an obstacle
 * or straight through its health.
 */
#include "CombatTestScene.h"
#include "combat/EnemyObstacle.h"
#include "combat/ObstacleDynamic.h"
#include "combat/ObstacleManager.h"
#include "combat/ObstacleRotator.h"
#include "combat/ObstacleSpeedBand.h"
#include "combat/ObstacleStatic.h"
#include "combat/RoadBreakableObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "runner/RunnerLevel.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using combat_test::CombatTest;

// A level root with an obstacle manager child, and a solid player body (as the character's
// capsule is) that walks into things.
class ObstacleTest : public CombatTest {
protected:
    ObstacleTest()
        : level(Object("Level", {0, 0, 0}).AddComponent<RunnerLevel>()),
          manager(Object("Obstacles", {0, 0, 0}, 0, &level.transform()).AddComponent<ObstacleManager>()),
          player(Object("Player", {0, 1, -20}, TagsAndLayers::MainPlayerLayerIndex())) {
        player.AddComponent<engine::BoxCollider>().SetSize({1, 2, 1});
    }

    // One contact: the player steps into the obstacle for a physics step, then out again.
    void Touch(const glm::vec3& where) {
        player.transform().SetPosition(where);
        Step(2);
        // Stepping out ends the overlap, so the next Touch is a new contact and not the
        // continuation of this one. The parking place at z = -20 is well behind the obstacles,
        // which stand at z = 0 or beyond.
        player.transform().SetPosition({0, 1, -20});
        Step(2);
    }

    // Builds the block with its references wired by hand and leaves Initialize to the caller, who
    // runs it through the manager once the scene is complete.
    ObstacleStatic& MakeStatic(const glm::vec3& position) {
        engine::GameObject& root = Object("Block", position, TagsAndLayers::ObstacleLayerIndex(), &manager.transform());
        AddTriggerBox(root, {2, 2, 1});
        auto& obstacle = root.AddComponent<ObstacleStatic>();
        obstacle.rotator.Reset(&root.AddComponent<ObstacleRotator>());
        return obstacle;
    }

    // The order of these members matters: initialisers run in declaration order, and the manager
    // is created as a child of the level's transform.
    RunnerLevel& level;
    ObstacleManager& manager;
    engine::GameObject& player;
};

TEST_F(ObstacleTest, AStaticObstacleSurvivesTwoContactsAndIsHiddenAtTheThird) {
    ObstacleStatic& obstacle = MakeStatic({0, 1, 5});
    manager.Initialize(level);
    ASSERT_TRUE(obstacle.IsInitialized());

    Touch({0, 1, 5});
    Touch({0, 1, 5});
    EXPECT_TRUE(obstacle.gameObject().activeSelf());
    // Two contacts leave one point for the third to take. Each Touch lasts two physics steps, so
    // damage dealt on every step of an overlap would have hidden the block already.
    EXPECT_FLOAT_EQ(obstacle.GetHealth()->CurrentHealth(), 1.0f);
    Touch({0, 1, 5});
    EXPECT_FALSE(obstacle.gameObject().activeSelf());
}

TEST_F(ObstacleTest, ADeadEnemyStaysForItsFallAndHidesItsBodyAfterFiveSeconds) {
    // Set before the enemy is built and initialised, so that a single contact is enough to kill
    // it.
    configs.EnemyHealth = 1;
    EnemyObstacle& enemy = MakeEnemy({0, 0, 5}, "Enemy", &manager.transform(), false);
    manager.Initialize(level);
    std::vector<EnemyObstacleState> states;
    enemy.OnEnemyObstacleStateUpdated.Subscribe([&](EnemyObstacleState s) { states.push_back(s); });

    Touch({0, 1, 5});  // the character's body deals the one point of damage
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(states, std::vector<EnemyObstacleState>{EnemyObstacleState::Death});
    EXPECT_TRUE(enemy.gameObject().activeSelf()) << "the manager leaves dead enemies visible";
    // The body stays visible but must stop colliding at once, or the player would go on touching a
    // dead enemy.
    EXPECT_FALSE(enemy.movingObject->GetComponent<engine::Collider>()->enabled());
    // Death is the last report: it reaches the subscribers first, as the recorded list shows, and
    // then they are dropped.
    EXPECT_EQ(enemy.OnEnemyObstacleStateUpdated.SubscriberCount(), 0u);

    // The two runs bracket the five seconds, at about 4.5 and 5.5. The steps Touch took after the
    // death count as well, hence the wide margins.
    Run(4.5f);
    EXPECT_TRUE(enemy.movingObject->activeSelf());
    Run(1.0f);
    EXPECT_FALSE(enemy.movingObject->activeSelf());
}

// Lying on the road for those five seconds, a body slides under the chase camera as a big dark
// shape: it sinks away well before, and a burst marks the kill.
TEST_F(ObstacleTest, ADeadEnemyBurstsAndSinksAwayLongBeforeItsBodyIsHidden) {
    configs.EnemyHealth = 1;
    EnemyObstacle& enemy = MakeEnemy({0, 0, 5}, "Enemy", &manager.transform(), false);
    engine::GameObject& body = *enemy.movingObject;
    // The burst hangs under the body, which later shrinks, sinks and is hidden. Unless it is
    // detached at the death, it would go through all of that too.
    engine::GameObject& burstObject = Object("Burst", {0, 1, 0}, 0, &body.transform());
    auto& burst = burstObject.AddComponent<engine::ParticleSystem>();
    burst.Stop();  // as a template's burst with playOnAwake off
    enemy.deathParticle.Reset(&burst);
    enemy.sinkingVisual.Reset(&body);
    manager.Initialize(level);
    // Measured after Initialize, which may place the body at one of its patrol ends, so that the
    // sink depth is taken from where it really stands.
    const glm::vec3 standing = body.transform().position();

    EXPECT_FALSE(burst.isPlaying()) << "nothing bursts while it lives";
    Touch({0, 1, 5});
    ASSERT_FALSE(enemy.IsAlive());
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_EQ(burst.transform().parent(), nullptr) << "the burst stays where the enemy died";

    Run(EnemyObstacle::SinkDelaySeconds * 0.5f);
    EXPECT_NEAR(body.transform().localScale().x, 1.0f, 1e-4f) << "it falls first";
    // Finishes the delay and the whole sink with 0.1 s to spare. The total has to stay under the
    // five seconds after which the body is hidden, or the last check fails.
    Run(EnemyObstacle::SinkDelaySeconds * 0.5f + EnemyObstacle::SinkSeconds + 0.1f);
    EXPECT_NEAR(body.transform().position().y, standing.y - EnemyObstacle::SinkDepth, 1e-3f);
    EXPECT_NEAR(body.transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(body.activeSelf()) << "hidden only at five seconds, as before";
}

TEST_F(ObstacleTest, APatrollingEnemyReportsEachStrafeDirectionOnceAsItTurns) {
    EnemyObstacle& enemy = MakeEnemy({0, 0, 5}, "Enemy", &manager.transform(), false);
    enemy.start = {-1, 1, 0};
    enemy.end = {1, 1, 0};
    enemy.moveSpeed = 4.0f;  // half a second from end to end
    manager.Initialize(level);
    // Which end the body starts from can vary, so the expected first direction is read from its
    // place after Initialize: a negative local x means it stands at start and will move towards
    // growing x.
    const bool startedAtStart = enemy.movingObject->transform().localPosition().x < 0.0f;
    std::vector<EnemyObstacleState> states;
    enemy.OnEnemyObstacleStateUpdated.Subscribe([&](EnemyObstacleState s) { states.push_back(s); });

    // Four legs of 0.5 s take 2.0 s, and the extra 0.1 s absorbs the frame steps.
    Run(2.1f);
    ASSERT_GE(states.size(), 4u) << "four legs of the patrol";
    // Neighbouring reports must differ, which fails if a direction is repeated on every frame of a
    // leg.
    for (std::size_t i = 1; i < states.size(); ++i) EXPECT_NE(states[i], states[i - 1]) << "report " << i;
    // Growing local x is MovingLeft.
    EXPECT_EQ(states.front(), startedAtStart ? EnemyObstacleState::MovingLeft : EnemyObstacleState::MovingRight);
}

TEST_F(ObstacleTest, AnObstacleWithoutSpeedStandsAtOneOfItsEnds) {
    // With a fair draw, all eight posts land on the same end in 2 of 256 runs, so a mix of ends is
    // what the final counts expect.
    for (int i = 0; i < 8; ++i) {
        auto& root = Object("Post" + std::to_string(i), {0, 0, 5.0f + i}, 0, &manager.transform());
        auto& body = Object("Body", {0, 0, 0}, 0, &root.transform());
        auto& post = root.AddComponent<ObstacleDynamic>();
        post.movingObject.Reset(&body);
        post.rotator.Reset(&root.AddComponent<ObstacleRotator>());
        post.start = {-1, 0, 0};
        post.end = {1, 0, 0};
    }
    manager.Initialize(level);
    Run(0.5f);
    int atStart = 0;
    for (const auto& obstacle : manager.Obstacles()) {
        // The cast to a reference throws if the manager lists something other than a dynamic
        // obstacle, which fails the test instead of skipping the entry.
        const auto& post = dynamic_cast<const ObstacleDynamic&>(*obstacle);
        const float x = post.movingObject->transform().localPosition().x;
        // Exact comparison is meant: a post without speed is put on an end, not interpolated
        // towards it.
        EXPECT_TRUE(x == -1.0f || x == 1.0f) << x;
        atStart += x == -1.0f;
        EXPECT_FALSE(post.IsPatrolling());
    }
    EXPECT_GT(atStart, 0) << "the end is drawn at random";
    EXPECT_LT(atStart, 8);
}

TEST_F(ObstacleTest, ARoadBlockCountsDownAndBreaksWithABurstAtZero) {
    RoadBreakableObstacle& block = MakeRoadBlock({0, 1, 5}, 3, &manager.transform(), false);
    engine::GameObject& burstObject = Object("Burst", {0, 0, 0}, 0, &block.transform());
    auto& burst = burstObject.AddComponent<engine::ParticleSystem>();
    // Switched off so that a playing burst at the end can be put down to the break.
    burst.playOnAwake = false;
    block.destroyParticle.Reset(&burst);
    manager.Initialize(level);
    engine::Ref<RoadBreakableObstacle> alive(block);
    const engine::WorldText& label = *block.healthText;
    EXPECT_EQ(label.text, "3");

    std::vector<std::string> labels;
    for (int hit = 0; hit < 3; ++hit) {
        block.GetHealth()->Damage(1.0f);
        // The label belongs to the block, so it is read only while the block exists. Three
        // recorded texts, ending in "0", also show that the block outlasts the killing hit until
        // the next step.
        if (alive) labels.push_back(label.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_FALSE(block.IsAlive());
    EXPECT_EQ(burst.transform().parent(), nullptr) << "the debris stays in the world";
    EXPECT_TRUE(burst.isPlaying());
    // One step carries out the pending destruction. The block and its label are gone after it,
    // while the detached burst lives on.
    Step(1);
    EXPECT_FALSE(alive.alive());
    EXPECT_TRUE(burstObject.Alive());
}

TEST_F(ObstacleTest, TheManagerListsEachChildsObstacleOnceAndOnlyDirectChildren) {
    MakeStatic({0, 1, 5});
    RoadBreakableObstacle& block = MakeRoadBlock({0, 1, 8}, 5, &manager.transform(), false);
    Object("Decoration", {0, 0, 9}, 0, &manager.transform());
    // This enemy is a grandchild of the manager, under the road block, so it must appear neither
    // among the obstacles nor among the aimables. The two entries expected are the static block
    // and the road block.
    MakeEnemy({0, 0, 0}, "Nested", &block.transform(), false);
    manager.Initialize(level);
    ASSERT_EQ(manager.Obstacles().size(), 2u);
    std::vector<IAimable*> aimables;
    manager.CollectAimables(aimables);
    EXPECT_EQ(aimables, std::vector<IAimable*>{&block});
}

struct SpeedBandCase {
    ObstacleSpeedBand::Direction direction;
    float length;
    engine::Color color;  // of the chosen look
    float yaw;            // of the strip
};

class SpeedBandTest : public ObstacleTest, public ::testing::WithParamInterface<SpeedBandCase> {};

TEST_P(SpeedBandTest, TakesTheLookOfItsDirectionAndScrollsIt) {
    const SpeedBandCase& c = GetParam();
    engine::GameObject& root = Object("Band", {0, 0, 5}, TagsAndLayers::ObstacleLayerIndex(), &manager.transform());
    // The unit size differs from both case lengths, so the later size check proves that the band
    // stretched its area along z.
    auto& area = AddTriggerBox(root, {1, 1, 1});
    engine::GameObject& strip = Object("Strip", {0, 0.01f, 0}, 0, &root.transform());
    auto& renderer = strip.AddComponent<engine::MeshRenderer>();
    auto& band = root.AddComponent<ObstacleSpeedBand>();
    band.triggerArea.Reset(&area);
    band.visualRenderer.Reset(&renderer);
    band.forwardMaterial.color = {0, 1, 0, 1};
    band.backwardMaterial.color = {1, 0, 0, 1};
    band.slideDirection = c.direction;
    band.length = c.length;
    manager.Initialize(level);

    ASSERT_NE(renderer.material, nullptr);
    EXPECT_EQ(renderer.material.get(), band.SlideMaterial()) << "its own copy";
    EXPECT_EQ(renderer.material->color, c.color);
    // The texture repeats once every UVRepeatInterval units, so a longer band shows more repeats
    // and not a stretched pattern.
    EXPECT_FLOAT_EQ(renderer.material->textureScale.y, c.length / ObstacleSpeedBand::UVRepeatInterval);
    EXPECT_FLOAT_EQ(area.size().z, c.length);
    EXPECT_NEAR(strip.transform().localEulerAngles().y, c.yaw, 1e-3f);

    Run(0.5f);
    EXPECT_NEAR(renderer.material->textureOffset.y, -0.75f, 1e-4f);
    Run(0.5f);
    // After one second the offset is -1.5, which wraps to -0.5; a floor-based wrap would give 0.5.
    // Both directions expect the same offsets, since the backward one is shown by turning the
    // strip 180 degrees.
    EXPECT_NEAR(renderer.material->textureOffset.y, -0.5f, 1e-4f) << "1.5 lengths a second, wrapped keeping its sign";
}

INSTANTIATE_TEST_SUITE_P(Directions, SpeedBandTest,
                         ::testing::Values(SpeedBandCase{ObstacleSpeedBand::Direction::Forward, 6.0f, {0, 1, 0, 1}, 0.0f},
                                           SpeedBandCase{ObstacleSpeedBand::Direction::Backward, 10.0f, {1, 0, 0, 1},
                                                         180.0f}),
                         ::test::NamedBy<SpeedBandCase>([](const SpeedBandCase& c) { return c.direction == ObstacleSpeedBand::Direction::Forward ? "forward" : "backward"; }));

TEST_F(CombatTest, ARotatorSpinsItsPartAtItsSpeed) {
    engine::GameObject& root = Object("Spinner", {0, 0, 0});
    engine::GameObject& bar = Object("Bar", {0, 0, 0}, 0, &root.transform());
    auto& rotator = root.AddComponent<ObstacleRotator>();
    rotator.rotatingObject.Reset(&bar);
    rotator.rotationSpeed = 90.0f;
    rotator.StartRotation();
    Run(1.0f);
    // One second at 90 degrees a second carries the x axis onto the z axis. The absolute value
    // below accepts either sense of rotation.
    const glm::vec3 quarterTurn = bar.transform().rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(std::abs(quarterTurn.z), 1.0f, 0.02f);
    rotator.StopRotation();
    const glm::quat stopped = bar.transform().rotation();
    Run(0.5f);
    EXPECT_EQ(bar.transform().rotation(), stopped);
}

}  // namespace
