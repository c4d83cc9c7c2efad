#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/StandardAnimations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Collects the warnings logged while it lives.
class WarningCapture {
public:
    WarningCapture() {
        _token = Log::AddListener([this](LogSeverity severity, std::string_view line) {
            if (severity == LogSeverity::Warning) lines.emplace_back(line);
        });
    }
    ~WarningCapture() { Log::RemoveListener(_token); }
    std::vector<std::string> lines;

private:
    std::uint64_t _token;
};

class AnimatorTest : public ::testing::Test {
protected:
    // The rig StandardAnimations expects: a model and its four limbs.
    Animator& MakeRunner() {
        GameObject& root = scene.CreateGameObject("Runner");
        GameObject& model = scene.CreateGameObject("Model", &root.transform());
        for (const char* limb : {"LeftLeg", "RightLeg", "LeftArm", "RightArm"})
            scene.CreateGameObject(limb, &model.transform()).transform().SetLocalPosition({0, 1, 0});
        return root.AddComponent<Animator>(StandardAnimations::Runner());
    }
    Transform& Model(Animator& a) { return *a.transform().Find("Model"); }
    Scene scene;
};

TEST_F(AnimatorTest, BoolSwitchesStatesAndTheRunCycleMovesTheRig) {
    Animator& a = MakeRunner();
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetBool("IsMoving", true);
    EXPECT_TRUE(a.GetBool("IsMoving"));
    a.Advance(0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Run");
    // Past the cross-fade, a quarter into the second stride: the left leg swings fully forward.
    a.Advance(0.2f);
    a.Advance(0.55f * 1.25f - 0.2f);
    const Transform& leftLeg = *a.transform().Find("Model/LeftLeg");
    EXPECT_NEAR(leftLeg.localEulerAngles().x, 45.0f, 1.0f);
    EXPECT_NEAR(leftLeg.localPosition().y, 1.0f, 1e-5f) << "rotation tracks leave the position alone";
    a.SetBool("IsMoving", false);
    a.Advance(0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerPlaysOnceAndIsConsumed) {
    Animator& a = MakeRunner();
    a.SetTrigger("IsHit");
    a.Advance(0.01f);
    EXPECT_EQ(a.CurrentStateName(1), "Flinch");
    EXPECT_FALSE(a.GetBool("IsHit")) << "taking the transition used the trigger up";
    a.Advance(0.15f);
    EXPECT_LT(Model(a).localEulerAngles().x, 360.0f - 5.0f) << "tipped back mid-flinch";
    // After the clip (exit time 1) the layer returns and the pose with it.
    a.Advance(0.3f);
    a.Advance(0.2f);
    EXPECT_EQ(a.CurrentStateName(1), "None");
    EXPECT_NEAR(glm::length(Model(a).localPosition()), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, SecondHitRestartsTheFlinch) {
    Animator& a = MakeRunner();
    a.SetTrigger("IsHit");
    a.Advance(0.01f);
    a.Advance(0.2f);
    ASSERT_GT(a.CurrentStateTime(1), 0.1f);
    a.SetTrigger("IsHit");
    a.Advance(0.01f);
    EXPECT_EQ(a.CurrentStateName(1), "Flinch");
    EXPECT_LT(a.CurrentStateTime(1), 0.05f);
}

TEST_F(AnimatorTest, UnknownParametersAndChildrenWarnOnceAndAreSkipped) {
    WarningCapture warnings;
    GameObject& lonely = scene.CreateGameObject("Lonely");
    Animator& a = lonely.AddComponent<Animator>(StandardAnimations::Enemy());
    for (int i = 0; i < 3; ++i) {
        a.SetBool("NoSuchThing", true);
        a.Advance(0.1f);
    }
    EXPECT_FALSE(a.GetBool("NoSuchThing"));
    int parameterWarnings = 0, childWarnings = 0;
    for (const auto& line : warnings.lines) {
        parameterWarnings += line.find("NoSuchThing") != std::string::npos;
        childWarnings += line.find("no child 'Model'") != std::string::npos;
    }
    EXPECT_EQ(parameterWarnings, 1);
    EXPECT_EQ(childWarnings, 1);
}

TEST_F(AnimatorTest, DeathHoldsItsLastPose) {
    GameObject& enemy = scene.CreateGameObject("Enemy");
    scene.CreateGameObject("Model", &enemy.transform());
    Animator& a = enemy.AddComponent<Animator>(StandardAnimations::Enemy());
    a.SetTrigger("Die");
    for (int i = 0; i < 60; ++i) a.Advance(1.0f / 30.0f);
    EXPECT_EQ(a.CurrentStateName(), "Death");
    const glm::vec3 fallen = enemy.transform().Find("Model")->localEulerAngles();
    EXPECT_NEAR(fallen.x, 270.0f, 0.5f) << "lying on its back";
}

TEST_F(AnimatorTest, ReplacingTheControllerRestoresTheRestPose) {
    Animator& a = MakeRunner();
    a.SetBool("IsMoving", true);
    for (int i = 0; i < 10; ++i) a.Advance(0.037f);
    ASSERT_GT(glm::length(Model(a).localPosition()), 1e-3f);
    a.SetController(nullptr);
    EXPECT_NEAR(glm::length(Model(a).localPosition()), 0.0f, 1e-6f);
    EXPECT_EQ(a.CurrentStateName(), "");
}

TEST(AnimationClip, WavesTable) {
    struct Case {
        AnimationTrack::Wave wave;
        float time;
        float expected;
    };
    const Case cases[] = {
        {AnimationTrack::Wave::Sine, 0.25f, 1.0f},   {AnimationTrack::Wave::Sine, 0.75f, -1.0f},
        {AnimationTrack::Wave::Bounce, 0.75f, 1.0f}, {AnimationTrack::Wave::Ramp, 0.5f, 0.5f},
        {AnimationTrack::Wave::Ramp, 2.0f, 1.0f},    {AnimationTrack::Wave::Pulse, 0.5f, 1.0f},
        {AnimationTrack::Wave::Pulse, 1.0f, 0.0f},   {AnimationTrack::Wave::Hold, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        AnimationTrack track;
        track.wave = c.wave;
        track.amplitude = {2.0f, 0.0f, 0.0f};
        EXPECT_NEAR(track.Sample(c.time).x, 2.0f * c.expected, 1e-4f) << static_cast<int>(c.wave) << " at " << c.time;
    }
    const AnimationClip looping{"Loop", 2.0f, true, {}};
    const AnimationClip once{"Once", 2.0f, false, {}};
    EXPECT_NEAR(looping.NormalizedTime(5.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(once.NormalizedTime(5.0f), 1.0f, 1e-6f);
}

}  // namespace
