/*
 * Drives a full player object built from the authored MainPlayer template along a straight
 * 200-unit road and checks how it reacts to activation, obstacle hits, death, the end of the road
 * and stage changes. Each test places the player with a helper, switches it on, advances the scene
 * in steps of a sixtieth of a second and reads the state back from the controller and its
 * follower. The player starts inactive, so a test that wants it to run has to activate it first.
 * Frame counts are chosen to land clearly before or after the one-second knock-back.
 */
#include "runner/MainPlayerController.h"

#include "combat/ObstacleBase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/GameConfigs.h"
#include "game/TagsAndLayers.h"
#include "runner/RunnerContent.h"
#include "runner/RunnerTestScene.h"

#include <gtest/gtest.h>

namespace {

using runner_test::RunnerTest;
using runner_test::TestLevel;
using Direction = RunnerFollowerBase::MoveDirection;

class MainPlayerControllerTest : public RunnerTest {
protected:
    // The scene comes from the base class, which C++ constructs before this class's members, so
    // the level can be built in the initialiser list. Layer names are loaded here, before a test
    // body instantiates templates or asks for a layer index.
    MainPlayerControllerTest() : built(StraightLevel({200})) {
        TagsAndLayers::LoadLayerNames((runner_test::ContentFolder() / "configs" / "layers.json").string());
    }

    // Returns a reference to a component held by the scene, so it is valid only while the scene
    // keeps that object. The level is handed over before the teleport because a road distance
    // means nothing to the follower until it has a road. The player is left inactive.
    MainPlayerController& Player(float startDistance) {
        engine::GameObject* object = runner_test::RunnerTemplates().Instantiate("MainPlayer", scene);
        EXPECT_NE(object, nullptr);
        auto& player = *object->GetComponent<MainPlayerController>();
        player.Initialize(built.level);
        player.runnerFollower()->TeleportToPosition(startDistance, 0.0f);
        return player;
    }

    TestLevel built;
    const GameConfigs defaults;
};

TEST_F(MainPlayerControllerTest, InitialisesInactiveWithTheConfiguredSpeeds) {
    MainPlayerController& player = Player(5.0f);
    RunnerFollowerBase& follower = *player.runnerFollower();
    EXPECT_FALSE(player.IsActive());
    EXPECT_FALSE(follower.IsActive());
    EXPECT_FALSE(player.runnerFollowerInput()->IsActive());
    EXPECT_FLOAT_EQ(follower.FinalSpeed()->FinalValue(), defaults.MainPlayerRunnerForwardSpeed);
    EXPECT_FLOAT_EQ(player.runnerFollowerInput()->inputRadiusInch, defaults.MainPlayerInputRadiusInInch);

    player.SetActiveState(true);
    EXPECT_TRUE(follower.IsActive());
    EXPECT_TRUE(player.runnerFollowerInput()->IsActive());
    // Sixty steps make one second, so the distance gained equals the forward speed itself.
    Step(60);
    EXPECT_NEAR(follower.ActiveRoadDistance(), 5.0f + defaults.MainPlayerRunnerForwardSpeed, 0.05f);
    EXPECT_TRUE(follower.IsMoving());
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.1f);  // standing on the road's collider
}

TEST_F(MainPlayerControllerTest, AnObstacleHitSlidesBackThenRunsOn) {
    MainPlayerController& player = Player(50.0f);
    RunnerFollowerBase& follower = *player.runnerFollower();
    player.SetActiveState(true);
    Step(10);
    const float hitAt = follower.ActiveRoadDistance();

    player.ObstacleHit();
    EXPECT_FALSE(player.IsActive());
    EXPECT_TRUE(player.IsUnderObstacleHitEffect());
    EXPECT_EQ(follower.CurrentMoveDirection(), Direction::Backward);
    // Stops three frames short of the full second, so the knock-back must still be running.
    Step(57);
    EXPECT_FALSE(player.IsActive());
    // Half the running speed for the second.
    EXPECT_NEAR(follower.ActiveRoadDistance(), hitAt - 0.5f * defaults.MainPlayerRunnerForwardSpeed * 57.0f / 60.0f, 0.05f);

    // Brings the total to 61 frames, just past the second, when the controller turns itself active
    // and forward again without outside help.
    Step(4);
    EXPECT_TRUE(player.IsActive());
    EXPECT_EQ(follower.CurrentMoveDirection(), Direction::Forward);
}

// The body trails its road place by speed / moveTweenSpeed (2 units at the defaults); before,
// it ran on that far into whatever it touched and stood inside it.
TEST_F(MainPlayerControllerTest, RunningIntoABarrierBumpsOffItsFaceAndNeverSinksIn) {
    engine::GameObject* barrier = runner_test::RunnerTemplates().Instantiate("Obstacle_Barrier", scene);
    ASSERT_NE(barrier, nullptr);
    barrier->transform().SetPosition({0.0f, 0.0f, 20.0f});
    barrier->GetComponent<ObstacleBase>()->Initialize();
    MainPlayerController& player = Player(10.0f);
    player.SetActiveState(true);
    const float face = 20.0f - 0.3f;  // the barrier is 0.6 deep
    const float radius = player.CharacterController()->radius() + player.CharacterController()->skinWidth();
    const float frameRun = defaults.MainPlayerRunnerForwardSpeed / 60.0f;
    int hitFrame = -1;
    // Steps one frame at a time because the limit must hold on each frame, not just at the end.
    // Only the first hit sets hitFrame, so the tight limit also covers the frames after the
    // knock-back is over.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        const float front = player.transform().position().z + radius;
        if (hitFrame < 0 && player.IsUnderObstacleHitEffect()) hitFrame = frame;
        if (hitFrame < 0) continue;
        // The contact is found after a frame's run at most; from then on the body stays out.
        EXPECT_LT(front, face + (frame == hitFrame ? frameRun : 1e-3f)) << "frame " << frame;
        // Forty frames is still inside the knock-back, so the body must be moving away here and
        // not merely resting against the face.
        if (frame == hitFrame + 40) {
            EXPECT_LT(front, face - 1.5f) << "it slides back from the face at once";
        }
    }
    EXPECT_GE(hitFrame, 0);
}

// Each hit runs its own one-second timer, and a later hit neither cancels nor restarts an earlier
// one. The hits come at frames 0 and 30, so the timers end near frames 60 and 90; the checks fall
// at frames 65 and 95. Switching the player off in between lets the second timer's effect show.
TEST_F(MainPlayerControllerTest, EachHitTimerLetsTheCharacterRunOnWhenItEnds) {
    MainPlayerController& player = Player(50.0f);
    player.SetActiveState(true);
    player.ObstacleHit();
    Step(30);
    player.ObstacleHit();
    Step(35);
    EXPECT_TRUE(player.IsActive());  // the first timer ended
    player.SetActiveState(false);
    Step(30);
    EXPECT_TRUE(player.IsActive());  // and so did the second
}

// The hit comes first so that its timer is still pending at death. Ninety steps outlast that
// timer, and the second Die call must not raise the event again.
TEST_F(MainPlayerControllerTest, DeathHappensOnceAndIsFinal) {
    MainPlayerController& player = Player(50.0f);
    int deaths = 0;
    player.OnDeath.Subscribe([&] { ++deaths; });
    player.SetActiveState(true);
    player.ObstacleHit();
    player.Die();
    player.Die();
    Step(90);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player.IsDead());
    EXPECT_FALSE(player.IsActive());  // the knock-back timer does not revive it
    EXPECT_FALSE(player.runnerFollower()->enabled());
}

TEST_F(MainPlayerControllerTest, APreEndingBlockKillsTheCharacter) {
    MainPlayerController& player = Player(10.0f);
    int deaths = 0;
    player.OnDeath.Subscribe([&] { ++deaths; });
    engine::GameObject& block = scene.CreateGameObject("Block");
    // The layer is what makes this plain trigger box deadly; the object carries no obstacle
    // component.
    block.SetLayer(TagsAndLayers::PreEndingBreakableLayerIndex());
    block.transform().SetPosition({0.0f, 0.5f, 14.0f});
    block.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    player.SetActiveState(true);
    Step(60);
    EXPECT_EQ(deaths, 1);
    EXPECT_LT(player.transform().position().z, 14.0f);
}

// From 195 the road ends after 5 units, and two seconds of steps leave plenty of frames past that
// point in which a repeated report would show up in the count.
TEST_F(MainPlayerControllerTest, RunningPastTheEndFinishesTheLevelOnce) {
    MainPlayerController& player = Player(195.0f);
    int finished = 0;
    player.OnLevelFinished.Subscribe([&] { ++finished; });
    player.SetActiveState(true);
    Step(120);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player.IsActive());
}

TEST_F(MainPlayerControllerTest, TheMiniGameStageStopsTheCharacterAndHidesItsBody) {
    MainPlayerController& player = Player(10.0f);
    RunnerFollowerBase& follower = *player.runnerFollower();
    player.SetActiveState(true);

    player.ChangeStageMode(GameplayStage::MiniGame);
    // Compares the base value, the part a stage change replaces, whereas the first test reads the
    // final value.
    EXPECT_FLOAT_EQ(follower.FinalSpeed()->BaseValue(), defaults.MainPlayerMiniGameForwardSpeed);
    EXPECT_FLOAT_EQ(follower.moveTweenSpeed, defaults.MainPlayerRunnerMoveTweenSpeed);
    EXPECT_FALSE(player.IsActive());
    EXPECT_FALSE(player.playerAnimatorController()->gameObject().activeSelf());

    player.ChangeStageMode(GameplayStage::Runner);
    EXPECT_FLOAT_EQ(follower.FinalSpeed()->BaseValue(), defaults.MainPlayerRunnerForwardSpeed);
    EXPECT_FLOAT_EQ(follower.moveTweenSpeed, defaults.MainPlayerMiniGameMoveTweenSpeed);
    EXPECT_TRUE(player.playerAnimatorController()->gameObject().activeSelf());
}

// A rejected level leaves the previous one in place; it is not clamped to zero.
TEST_F(MainPlayerControllerTest, NegativeGunLevelsAreIgnored) {
    MainPlayerController& player = Player(10.0f);
    player.SetLevel(3);
    player.SetLevel(-1);
    EXPECT_EQ(player.MainGunLevel(), 3);
}

}  // namespace
