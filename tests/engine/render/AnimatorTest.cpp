/*
 * Checks that Animator moves between states, plays clips on child transforms and leaves those
 * transforms alone when it should. TestController builds one shared controller with two layers,
 * and MakeAnimated puts it on an object with a child named Body. Tests set parameters, call
 * Advance with a time step, and then read the state or the pose of Body. A parameter takes effect
 * in the next Advance, so setting it must come before the step that is checked. The last test
 * samples waves and clip times directly, with no scene.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Collects the warnings logged while it lives.
class WarningCapture {
public:
    WarningCapture() {
        _token = Log::AddListener([this](LogSeverity severity, std::string_view line) {
            // Stores its own copy of the text, so a line does not depend on how long the view
            // stays valid.
            if (severity == LogSeverity::Warning) lines.emplace_back(line);
        });
    }
    ~WarningCapture() { Log::RemoveListener(_token); }
    std::vector<std::string> lines;

private:
    std::uint64_t _token;
};

using Property = AnimationTrack::Property;
using Wave = AnimationTrack::Wave;

// A controller of the animator's every feature on one child, "Body": bool "IsMoving" switches
// Rest and Swing (30° about x on a sine, one cycle a second); trigger "Jolt" plays a 0.3 s
// pulse on a layer of its own, from any state, again over itself; trigger "Fall" tips the body
// 90° back and holds it there.
std::shared_ptr<const AnimatorController> TestController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"IsMoving", AnimatorParameter::Type::Bool, 0.0f},
                     {"Jolt", AnimatorParameter::Type::Trigger, 0.0f},
                     {"Fall", AnimatorParameter::Type::Trigger, 0.0f}};
    // A clip gives its name, its length in seconds, whether it loops, and its tracks. A track
    // finds its target by child name, so "Body" must match the child made in MakeAnimated.
    // Rotations are in degrees.
    c->clips = {{"Swing", 1.0f, true, {{"Body", Property::Rotation, Wave::Sine, {30, 0, 0}, 1, 0}}},
                {"Jolt", 0.3f, false, {{"Body", Property::Position, Wave::Pulse, {0, 0, -0.2f}, 1, 0}}},
                {"Fall", 0.6f, false, {{"Body", Property::Rotation, Wave::Ramp, {-90, 0, 0}, 1, 0}}}};
    const AnimatorCondition moving{"IsMoving", AnimatorCondition::Mode::If, 0.0f};
    const AnimatorCondition still{"IsMoving", AnimatorCondition::Mode::IfNot, 0.0f};
    AnimatorLayer base{"Base", {{"Rest", "", 1.0f}, {"Swing", "Swing", 1.0f}, {"Fallen", "Fall", 1.0f}}, {}, "Rest", 1.0f};
    // An empty source name stands for any state, so Fall works from Rest and from Swing alike.
    base.transitions = {{"", "Fallen", {{"Fall", AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f, 0.05f, false},
                        {"Rest", "Swing", {moving}, false, 1.0f, 0.15f, false},
                        {"Swing", "Rest", {still}, false, 1.0f, 0.2f, false}};
    AnimatorLayer jolt{"Jolt", {{"None", "", 1.0f}, {"Jolt", "Jolt", 1.0f}}, {}, "None", 1.0f};
    // This one may enter its own state again, which lets a second trigger restart the pulse. The
    // way back has no condition and waits for the clip to end instead.
    jolt.transitions = {{"", "Jolt", {{"Jolt", AnimatorCondition::Mode::If, 0.0f}}, false, 1.0f, 0.04f, true},
                        {"Jolt", "None", {}, true, 1.0f, 0.1f, false}};
    // The order sets the layer index: 0 is Base, which CurrentStateName reads by default, and 1 is
    // Jolt.
    c->layers = {std::move(base), std::move(jolt)};
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    Animator& MakeAnimated() {
        GameObject& root = scene.CreateGameObject("Animated");
        // The rest position is off the origin, so a test can tell a kept or restored position from
        // one reset to zero.
        scene.CreateGameObject("Body", &root.transform()).transform().SetLocalPosition({0, 1, 0});
        return root.AddComponent<Animator>(TestController());
    }
    // Needs an animator from MakeAnimated, as the found child is dereferenced unchecked.
    Transform& Body(Animator& a) { return *a.transform().Find("Body"); }
    Scene scene;
};

TEST_F(AnimatorTest, BoolSwitchesStatesAndTheClipMovesItsTarget) {
    Animator& a = MakeAnimated();
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentStateName(), "Rest");
    a.SetBool("IsMoving", true);
    EXPECT_TRUE(a.GetBool("IsMoving"));
    a.Advance(0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Swing");
    // Past the cross-fade, a quarter into the second swing: fully forward.
    a.Advance(0.2f);
    // Together with the step before, this adds 1.25 s after the step that entered Swing. The clip
    // lasts 1 s and loops, leaving 0.25, where the sine is 1 and the angle the full 30°.
    a.Advance(1.25f - 0.2f);
    EXPECT_NEAR(Body(a).localEulerAngles().x, 30.0f, 0.5f);
    EXPECT_NEAR(Body(a).localPosition().y, 1.0f, 1e-5f) << "rotation tracks leave the position alone";
    a.SetBool("IsMoving", false);
    a.Advance(0.05f);
    EXPECT_EQ(a.CurrentStateName(), "Rest");
}

TEST_F(AnimatorTest, TriggerPlaysOnceIsConsumedAndRestartsItsState) {
    Animator& a = MakeAnimated();
    a.SetTrigger("Jolt");
    a.Advance(0.01f);
    EXPECT_EQ(a.CurrentStateName(1), "Jolt");
    EXPECT_FALSE(a.GetBool("Jolt")) << "taking the transition used the trigger up";
    // About 0.15 s into a 0.3 s pulse is near its peak of -0.2, and the 0.04 s cross-fade is over
    // by then.
    a.Advance(0.14f);
    EXPECT_LT(Body(a).localPosition().z, -0.1f) << "mid-pulse";
    a.SetTrigger("Jolt");
    a.Advance(0.01f);
    EXPECT_EQ(a.CurrentStateName(1), "Jolt");
    // The name alone cannot show a restart, since the state was Jolt already. Without one, the
    // time would be around 0.15 s.
    EXPECT_LT(a.CurrentStateTime(1), 0.05f) << "a second trigger starts the state again";
    // After the clip (exit time 1) the layer returns and the pose with it.
    a.Advance(0.3f);
    // The step of 0.3 s ends the clip, and this one outlasts the 0.1 s cross-fade back to None.
    a.Advance(0.2f);
    EXPECT_EQ(a.CurrentStateName(1), "None");
    EXPECT_NEAR(Body(a).localPosition().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownParametersAndChildrenWarnOnceAndAreSkipped) {
    WarningCapture warnings;
    GameObject& lonely = scene.CreateGameObject("Lonely");
    Animator& a = lonely.AddComponent<Animator>(TestController());
    // Repeats both mistakes, so a warning given on each frame would be counted three times.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("NoSuchThing", true);
        a.Advance(0.1f);
    }
    EXPECT_FALSE(a.GetBool("NoSuchThing"));
    int parameterWarnings = 0, childWarnings = 0;
    for (const auto& line : warnings.lines) {
        // Adds 1 for each line that contains the text; the two counts are kept apart because both
        // kinds go to the same log.
        parameterWarnings += line.find("NoSuchThing") != std::string::npos;
        childWarnings += line.find("no child 'Body'") != std::string::npos;
    }
    EXPECT_EQ(parameterWarnings, 1);
    EXPECT_EQ(childWarnings, 1);
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopHoldsItsLastPose) {
    Animator& a = MakeAnimated();
    a.SetTrigger("Fall");
    // Sixty steps make 2 s, well past the 0.6 s clip.
    for (int i = 0; i < 60; ++i) a.Advance(1.0f / 30.0f);
    EXPECT_EQ(a.CurrentStateName(), "Fallen");
    // The tilt of -90° reads back as 270°.
    EXPECT_NEAR(Body(a).localEulerAngles().x, 270.0f, 0.5f) << "lying on its back";
}

TEST_F(AnimatorTest, AHeldPoseLeavesItsTargetAloneUntilSomethingElseMovesIt) {
    Animator& a = MakeAnimated();
    a.SetTrigger("Fall");
    for (int i = 0; i < 60; ++i) a.Advance(1.0f / 30.0f);
    const glm::quat fallen = Body(a).localRotation();
    // The version changes when the transform is written, so an equal number after another step
    // shows that the held pose was not written again.
    const std::uint64_t version = Body(a).version();
    a.Advance(1.0f / 30.0f);
    EXPECT_EQ(Body(a).version(), version) << "nothing moved, so nothing that follows the body is told it did";

    // Another component (the IK does so every frame) turns and shifts the body after the pose.
    Body(a).SetLocalPositionAndRotation({0, 5, 0}, glm::quat(1, 0, 0, 0));
    // The animator has to notice that the transform is no longer as it left it and write the pose
    // again. The position returns from y = 5 to the rest height of 1, although the Fall clip has a
    // rotation track alone.
    a.Advance(1.0f / 30.0f);
    EXPECT_EQ(Body(a).localRotation(), fallen) << "the same rotation to the bit";
    EXPECT_EQ(Body(a).localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(AnimatorTest, ReplacingTheControllerRestoresTheRestPose) {
    Animator& a = MakeAnimated();
    a.SetBool("IsMoving", true);
    for (int i = 0; i < 10; ++i) a.Advance(0.037f);
    // Makes sure the body is tilted, since otherwise the checks after the change would pass
    // without anything being restored.
    ASSERT_GT(std::abs(Body(a).localEulerAngles().x), 1.0f);
    // A null controller is allowed. It leaves no current state, so the name is empty.
    a.SetController(nullptr);
    EXPECT_NEAR(glm::length(Body(a).localEulerAngles()), 0.0f, 1e-4f);
    EXPECT_NEAR(Body(a).localPosition().y, 1.0f, 1e-6f);
    EXPECT_EQ(a.CurrentStateName(), "");
}

TEST(AnimationClip, WavesTable) {
    struct Case {
        AnimationTrack::Wave wave;
        float time;
        // A fraction of the amplitude, not the final value: with the amplitude of 2 below, the
        // sine at 0.25 must give 2. A ramp stays at 1 past its end, and a pulse is back at 0 by
        // time 1.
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
    // 5 s of a 2 s clip is 2.5 rounds. The looping clip keeps the fraction, 0.5, and the other one
    // stops at 1.
    EXPECT_NEAR(looping.NormalizedTime(5.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(once.NormalizedTime(5.0f), 1.0f, 1e-6f);
}

}  // namespace
