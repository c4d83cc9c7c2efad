/*
 * Plays the runner's and the enemy's animator controllers on a bare rig and checks the states they
 * reach and the angles they give the model and its limbs. A test sets parameters or triggers,
 * moves time on by hand with Advance, and only then reads the state, because Advance is what takes
 * the transitions. Layer 0 holds the movement and layer 1 the runner's flinch over it.
 */
#include "runner/CharacterAnimations.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Transform;

class CharacterAnimationsTest : public ::testing::Test {
protected:
    // The blocky rig: a model and its four limbs.
    Animator& MakeCharacter(std::shared_ptr<const engine::AnimatorController> controller) {
        // The parts are looked up by path, such as "Model/LeftLeg", so the names and the nesting
        // matter.
        GameObject& root = scene.CreateGameObject("Character");
        GameObject& model = scene.CreateGameObject("Model", &root.transform());
        for (const char* limb : {"LeftLeg", "RightLeg", "LeftArm", "RightArm"})
            scene.CreateGameObject(limb, &model.transform()).transform().SetLocalPosition({0, 1, 0});
        return root.AddComponent<Animator>(std::move(controller));
    }
    Transform& Model(Animator& a) { return *a.transform().Find("Model"); }
    engine::Scene scene;
};

TEST_F(CharacterAnimationsTest, TheRunnerStridesWhileMovingAndStandsWhenStopped) {
    Animator& a = MakeCharacter(CharacterAnimations::Runner());
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetBool("IsMoving", true);
    a.Advance(0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    // Past the cross-fade, a quarter into the second stride: the left leg swings fully forward
    // and the right arm with it.
    a.Advance(0.2f);
    // Together with the 0.2 s before, this makes 0.6875 s, or one and a quarter strides of 0.55 s.
    a.Advance(0.55f * 1.25f - 0.2f);
    EXPECT_NEAR(a.transform().Find("Model/LeftLeg")->localEulerAngles().x, 45.0f, 1.0f);
    EXPECT_NEAR(a.transform().Find("Model/RightArm")->localEulerAngles().x, 35.0f, 1.0f);
    a.SetBool("IsMoving", false);
    a.Advance(0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(CharacterAnimationsTest, AHitFlinchesTheRunnerBackOverItsRunAndASecondHitStartsItAgain) {
    Animator& a = MakeCharacter(CharacterAnimations::Runner());
    a.SetBool("IsMoving", true);
    a.SetTrigger("IsHit");
    a.Advance(0.01f);
    // The flinch plays on a layer of its own, so the run beneath it goes on.
    EXPECT_EQ(a.CurrentStateName(), "Run");
    EXPECT_EQ(a.CurrentStateName(1), "Flinch");
    a.Advance(0.15f);
    // Angles are read from 0 to 360, so a small tip backwards shows as slightly less than 360;
    // below 355 is more than 5 degrees.
    EXPECT_LT(Model(a).localEulerAngles().x, 360.0f - 5.0f) << "tipped back mid-flinch";
    a.SetTrigger("IsHit");
    a.Advance(0.01f);
    EXPECT_EQ(a.CurrentStateName(1), "Flinch");
    // Had the second hit not started the state again, about 0.17 s would have passed in it by now.
    EXPECT_LT(a.CurrentStateTime(1), 0.05f);
    // Half a second with no further hit is enough for the layer to return to None.
    a.Advance(0.3f);
    a.Advance(0.2f);
    EXPECT_EQ(a.CurrentStateName(1), "None");
}

TEST_F(CharacterAnimationsTest, AnEnemyStrafesEitherWayAndFallsOnItsBackForGood) {
    Animator& a = MakeCharacter(CharacterAnimations::Enemy());
    struct Case {
        const char* trigger;
        const char* state;
        float lean;  // degrees about z, + to the left
    };
    // The right strafe is triggered straight out of the left one, with no stop between them.
    for (const Case c : {Case{"LeftStrafe", "StrafeLeft", 12.0f}, Case{"RightStrafe", "StrafeRight", -12.0f}}) {
        a.SetTrigger(c.trigger);
        // Half a second in small steps, so that the blend into the new lean has settled.
        for (int i = 0; i < 15; ++i) a.Advance(1.0f / 30.0f);
        EXPECT_EQ(a.CurrentStateName(), c.state);
        const float z = Model(a).localEulerAngles().z;
        // Folds the angle to a signed one: a lean of -12 is read as 348, and 348 - 360 gives -12.
        EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, c.lean, 0.5f) << c.trigger;
    }
    a.SetTrigger("Die");
    // Two seconds, after which the state must still be Death and the pose still lying: 270 is a
    // quarter turn backwards.
    for (int i = 0; i < 60; ++i) a.Advance(1.0f / 30.0f);
    EXPECT_EQ(a.CurrentStateName(), "Death");
    EXPECT_NEAR(Model(a).localEulerAngles().x, 270.0f, 0.5f) << "lying on its back";
}

}  // namespace
