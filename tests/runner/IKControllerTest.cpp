/*
 * Checks that a hand goal turns the matching arm until it points at its target. The fixture builds
 * a body with an animator, the controller under test and two arms; a test sets goals, steps the
 * scene one frame and measures the aim. A goal stays in force from frame to frame until it is
 * reset, even when the model turns or the arm is replaced.
 */
#include "runner/IKController.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

using Goal = IKController::AvatarIKGoal;

// A rig of the runner's layout: "Model/LeftArm" and "Model/RightArm" hang along their −y.
class IKControllerTest : public ::testing::Test {
protected:
    IKControllerTest() {
        engine::GameObject& body = scene.CreateGameObject("Body");
        // The animator gets a controller to which the fixture adds no states, so the goals are
        // what turns the arms here.
        body.AddComponent<engine::Animator>(std::make_shared<engine::AnimatorController>());
        ik = &body.AddComponent<IKController>();
        model = &scene.CreateGameObject("Model", &body.transform()).transform();
        left = MakeArm("LeftArm", {-0.3f, 1.3f, 0});
        right = MakeArm("RightArm", {0.3f, 1.3f, 0});
    }
    // Also used to replace a destroyed arm: it must hang under the model with the same name to be
    // found again.
    engine::Transform* MakeArm(const char* name, glm::vec3 at) {
        engine::Transform& arm = scene.CreateGameObject(name, model).transform();
        arm.SetLocalPosition(at);
        return &arm;
    }
    engine::GameObject& Target(glm::vec3 at) {
        engine::GameObject& target = scene.CreateGameObject("Target");
        target.transform().SetPosition(at);
        return target;
    }
    // The cosine of the angle between the arm's -y axis and the direction to the target: 1 when it
    // points straight there, 0 when square to it. The target must not lie on the arm's own
    // position, as there would be no direction to normalise.
    static float Aim(const engine::Transform& limb, const engine::GameObject& target) {
        const glm::vec3 along = limb.rotation() * glm::vec3(0, -1, 0);
        return glm::dot(glm::normalize(along), glm::normalize(target.transform().position() - limb.position()));
    }
    engine::Scene scene;
    IKController* ik = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
};

TEST_F(IKControllerTest, EachGoalPointsItsOwnLimbAtItsTargetAndLetsGoWhenReset) {
    // Straight ahead of the left shoulder, while the other target is off to the right. With the
    // goals exchanged, the left arm would be square to its target and the check would fail.
    engine::GameObject& front = Target({-0.3f, 1.3f, 1.0f});
    engine::GameObject& side = Target({1.5f, 1.0f, 0.0f});
    ik->SetIKPoint(Goal::LeftHand, &front);
    ik->SetIKPoint(Goal::RightHand, &side);
    scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(Aim(*left, front), 1.0f, 1e-5f);
    EXPECT_NEAR(Aim(*right, side), 1.0f, 1e-5f);

    // The body turns under the arms: the goals follow it next frame.
    model->SetLocalRotation(engine::Transform::EulerToQuat({0, 90, 0}));
    // The turn carries the left shoulder from x = -0.3 onto the z axis as well as rotating its
    // parent, so last frame's local rotation would no longer aim at the target.
    scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(Aim(*left, front), 1.0f, 1e-5f);

    ik->ResetAllIK();
    // A reset alone need not move the arm, so it is turned back by hand to the identity (w comes
    // first); a goal still at work would turn it away again.
    left->SetLocalRotation(glm::quat(1, 0, 0, 0));
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(left->localRotation(), glm::quat(1, 0, 0, 0)) << "no goal turns the arm any more";
}

// The limbs are looked up once; one that is destroyed and made again is found anew.
TEST_F(IKControllerTest, ALimbMadeAgainIsFoundAgain) {
    engine::GameObject& front = Target({-0.3f, 1.3f, 1.0f});
    ik->SetIKPoint(Goal::LeftHand, &front);
    scene.Step(1.0f / 60.0f);
    // From here until it is assigned again, `left` points at a destroyed transform and must not be
    // used.
    scene.DestroyImmediate(left->gameObject());
    scene.Step(1.0f / 60.0f);  // no limb: nothing to turn, nothing breaks
    left = MakeArm("LeftArm", {-0.3f, 1.3f, 0});
    scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(Aim(*left, front), 1.0f, 1e-5f);
}

}  // namespace
