// Layered panels: the wall's layers take the damage first and burst into fragments, and only
// what a hit has beyond the wall reaches the number.

#include "GatesTestScene.h"

#include "engine/physics/Rigidbody.h"
#include "gates/MathGateFillBar.h"
#include "gates/MathGateLayerObject.h"
#include "gates/MathGateLayerObjectContainer.h"
#include "gates/MathGateSubLayered.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gates_test::GatesTest;
using gates_test::Op;
using gates_test::Panel;

// Checks how a layered panel shares a hit between its wall and its number, for a full, a weakened
// and an absent wall, and what becomes of a broken layer's fragments. Each test takes its panel
// from MakeLayered, hits it through IncreaseGateValue or runs the gate over it, then reads the
// wall, the health bar and OperationNumber. The panel's health must be set before the level
// initialises, because the wall is set up from it at that point.
class LayeredGateTest : public GatesTest {
protected:
    // Builds the panels ahead of the level so that health can be set on the layered panel itself;
    // the level's Initialize then works from that value. The number limit is off so that whatever
    // passes the wall shows in full.
    MathGateSubLayered& MakeLayered(float health, float maxHealth, float number = 5) {
        configs.MathGateLayeredMaxHealth = maxHealth;
        configs.EnableMathGateLimit = false;
        MathGate& gate = AddGate({Panel("PowerMathGateType", Op::Add, number)}, 50.0f, 4.0f, "MathGateSubLayered");
        gate.BuildMathGateSubs();
        auto* panel = dynamic_cast<MathGateSubLayered*>(&PanelOf(gate));
        EXPECT_NE(panel, nullptr);
        panel->health = health;
        level.level->Initialize();
        return *panel;
    }
    // Counts the layer objects themselves, to hold against the container's own count. It needs
    // both conditions, because a layer can be missing by being hidden from the start or by being
    // broken.
    static int Standing(const MathGateLayerObjectContainer& wall) {
        int standing = 0;
        for (const auto& layer : wall.mathGateLayerObjects) standing += layer->IsVisible() && !layer->IsDemolished();
        return standing;
    }
};

TEST_F(LayeredGateTest, TheWallTakesTheDamageFirstAndOnlyTheRestReachesTheNumber) {
    MathGateSubLayered& panel = MakeLayered(100, 100);
    MathGateLayerObjectContainer& wall = *panel.ActiveContainer();
    ASSERT_EQ(wall.mathGateLayerObjects.size(), 4u);
    EXPECT_EQ(wall.CurrentActiveLayerCount(), 4);
    EXPECT_FLOAT_EQ(wall.HealthPerLayer(), 25);

    // The 70 left at 25 a layer make 2.8 layers, and a partly damaged layer still stands, so three
    // remain.
    panel.IncreaseGateValue(30);
    EXPECT_FLOAT_EQ(panel.CurrentHealth(), 70);
    EXPECT_EQ(wall.CurrentActiveLayerCount(), 3);
    EXPECT_EQ(Standing(wall), 3);
    EXPECT_TRUE(wall.mathGateLayerObjects[0]->IsDemolished());  // the front layer goes first
    EXPECT_FLOAT_EQ(panel.OperationNumber, 5);

    // The wall absorbs its last 70 and the other 10 pass on: 5 + 10 = 15.
    panel.IncreaseGateValue(80);
    EXPECT_TRUE(wall.AllLayersRemoved());
    EXPECT_FLOAT_EQ(panel.CurrentHealth(), 0);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 15);
    // Beyond the wall every hit goes to the number.
    panel.IncreaseGateValue(2);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 17);
    Step(20);
    EXPECT_FALSE(panel.healthBar->activeSelf());
}

TEST_F(LayeredGateTest, AHitThatBreaksTheWallExactlyAddsNothing) {
    MathGateSubLayered& panel = MakeLayered(100, 100);
    panel.IncreaseGateValue(100);
    EXPECT_TRUE(panel.ActiveContainer()->AllLayersRemoved());
    EXPECT_FLOAT_EQ(panel.OperationNumber, 5);
}

TEST_F(LayeredGateTest, AFirstSmallHitOnAWallOfThreeLayersKeepsThemAll) {
    MathGateSubLayered& panel = MakeLayered(100, 100);
    MathGateLayerObjectContainer& wall = *panel.ActiveContainer();
    // Three layers of 33.3 each.
    wall.mathGateLayerObjects.erase(wall.mathGateLayerObjects.begin());
    // The wall is set up again after the erase because the health per layer depends on the number
    // of layers.
    wall.Initialize(100, 100);
    EXPECT_EQ(wall.CurrentActiveLayerCount(), 3);
    float health = 100;
    float remaining = 0;
    // 99 / 33.3 is about 2.97, which counts as three layers. The reduced health comes back through
    // the argument.
    EXPECT_FALSE(wall.RemoveLayers(1, health, remaining));
    EXPECT_EQ(wall.CurrentActiveLayerCount(), 3);
    EXPECT_FLOAT_EQ(health, 99);
}

TEST_F(LayeredGateTest, AWeakerWallStandsWithFewerLayersAndItsBarShowsTheDamage) {
    MathGateSubLayered& panel = MakeLayered(50, 100);
    MathGateLayerObjectContainer& wall = *panel.ActiveContainer();
    // A layer's share comes from the configured maximum, 100 / 4 = 25, so a health of 50 fills two
    // layers.
    EXPECT_EQ(wall.CurrentActiveLayerCount(), 2);
    // The last layers stand: the front ones are hidden.
    EXPECT_FALSE(wall.mathGateLayerObjects[0]->IsVisible());
    EXPECT_TRUE(wall.mathGateLayerObjects[3]->IsVisible());
    panel.IncreaseGateValue(10);
    Step(20);
    // The bar is measured against the starting health: 40 of 50 is 0.8, where 40 of the maximum
    // would be 0.4.
    EXPECT_NEAR(panel.fillImage->FillAmount(), 0.8f, 1e-4);
}

TEST_F(LayeredGateTest, ABrokenLayersFragmentsFlyFreeUnderTheGateManager) {
    configs.MathGateLayeredExplosionForce = 5;
    configs.MathGateLayeredExplosionUpwardModifier = 0.4f;
    MathGateSubLayered& panel = MakeLayered(12, 12);
    MathGateLayerObject& front = *panel.ActiveContainer()->mathGateLayerObjects[0];
    ASSERT_FALSE(front.Rigidbodies().empty());
    for (const auto& body : front.Rigidbodies()) EXPECT_TRUE(body->isKinematic());
    const glm::vec3 start = front.Rigidbodies()[0]->transform().position();

    // 12 over four layers is 3 each, so this hit takes exactly the front one.
    panel.IncreaseGateValue(3);
    EXPECT_TRUE(front.IsDemolished());
    for (const auto& body : front.Rigidbodies()) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FLOAT_EQ(body->mass(), 1.0f);
        EXPECT_EQ(body->transform().parent(), &manager->transform());
    }
    // Thrown up and back towards the runner, then down onto the road.
    float highest = start.y;
    // The peak is tracked frame by frame because the fragment is back down by the end of the loop.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        highest = std::max(highest, front.Rigidbodies()[0]->transform().position().y);
    }
    const glm::vec3 landed = front.Rigidbodies()[0]->transform().position();
    EXPECT_GT(highest, start.y + 0.5f);
    EXPECT_LT(landed.y, 0.4f);
    EXPECT_LT(landed.z, start.z - 0.5f);
    // The holder goes after five seconds; its fragments stay with the level.
    Step(60 * 5);
    EXPECT_TRUE(front.Rigidbodies()[0].alive());
}

TEST_F(LayeredGateTest, AWallOfNoHealthHasNoBarAndHitsGoToTheNumber) {
    MathGateSubLayered& panel = MakeLayered(0, 100);
    EXPECT_FALSE(panel.healthBar->activeSelf());
    EXPECT_TRUE(panel.ActiveContainer()->AllLayersRemoved());
    // With no wall to absorb it the whole hit counts: 5 + 4 = 9.
    panel.IncreaseGateValue(4);
    EXPECT_FLOAT_EQ(panel.OperationNumber, 9);
}

TEST_F(LayeredGateTest, RunningThroughTheWallSmashesIt) {
    MathGateSubLayered& panel = MakeLayered(12, 12);
    MathGate& gate = *panel.gameObject().GetComponentInParent<MathGate>();
    // No shot is fired here: applying the gate to the panel is enough to bring down a wall at full
    // health.
    gate.ApplyOperationForMathGateSub(panel, 10, true);
    EXPECT_TRUE(panel.ActiveContainer()->AllLayersRemoved());
}

}  // namespace
