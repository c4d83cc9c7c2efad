/*
 * Checks the ready-made tween sequences by running them in a real scene at 60 frames per second.
 * The fixture activates a scene with a tween system and one target object; a test builds a
 * sequence on that target or on an object of its own, steps the scene and then looks at the
 * transform, the callbacks and the state of the handle. The recoil and the button wiggle wait for
 * the caller to play them, while the other sequences start by themselves.
 */
#include "utilities/TweenUtilities.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TweenUtilitiesTest : public ::testing::Test {
protected:
    // The target is made from the scene in the initializer list, which works because scene is
    // declared before it.
    TweenUtilitiesTest() : target(scene.CreateGameObject("Gun")) {
        engine::Time::Reset();
        scene.MakeActive();
        scene.AddSystem<engine::TweenSystem>();
    }

    // Rounds to whole frames: 0.1 seconds gives 6.5, cut to 6. Without the added half, a product
    // just below a whole number would lose a frame.
    void Step(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
    }

    engine::Scene scene;
    engine::GameObject& target;
};

TEST_F(TweenUtilitiesTest, ARecoilEndsExactlyWhereTheGunWas) {
    engine::Transform& gun = target.transform();
    const glm::vec3 position(0.3f, 1.1f, 0.5f);
    const glm::quat rotation = engine::Transform::EulerToQuat({5.0f, 30.0f, 0.0f});
    // An uneven position and a turned gun, so that a reset to zero or to no rotation can't pass
    // for a return to the start.
    gun.SetLocalPositionAndRotation(position, rotation);
    bool completed = false;

    engine::Sequence recoil = TweenUtilities::DoGunRecoilLocal(gun, 20.0f, 0.4f, 0.25f, [&] { completed = true; });
    Step(0.1f);
    EXPECT_EQ(gun.localPosition(), position);  // built paused: the caller plays it
    recoil.Play();
    Step(0.1f);
    EXPECT_LT(gun.localPosition().z, position.z - 0.1f);  // slid back along the parent's forward
    Step(0.3f);
    EXPECT_TRUE(completed);
    // Compared exactly, without a tolerance, so an end pose that is off by rounding fails.
    EXPECT_EQ(gun.localPosition(), position);
    EXPECT_EQ(gun.localRotation(), rotation);
}

TEST_F(TweenUtilitiesTest, CompletionLeavesTheExactFinalScale) {
    struct Case {
        std::string name;
        std::function<engine::Sequence(engine::Transform&)> build;
        glm::vec3 finalScale;
    };
    // Started from the uneven scale (2, 3, 4), positive feedback ends at an even 3, while negative
    // feedback returns to the uneven scale.
    const Case cases[] = {
        {"appear", [](engine::Transform& t) { return TweenUtilities::DoAppear(t, 2.0f, 0.4f); }, glm::vec3(2.0f)},
        {"disappear", [](engine::Transform& t) { return TweenUtilities::DoDisappear(t, 0.4f); }, glm::vec3(0.0f)},
        {"positive", [](engine::Transform& t) { return TweenUtilities::DoPositiveFeedbackWithSize(t, 0.4f, 1.4f); },
         glm::vec3(3.0f)},
        {"negative", [](engine::Transform& t) { return TweenUtilities::DoNegativeFeedbackWithSize(t, 0.4f, 0.5f, 10); },
         glm::vec3(2.0f, 3.0f, 4.0f)},
    };
    for (const Case& c : cases) {
        // Needed for each case, because the one before leaves its own final scale behind; after
        // "disappear" that is zero.
        target.transform().SetLocalScale({2.0f, 3.0f, 4.0f});
        int completions = 0;
        engine::Sequence sequence = c.build(target.transform());
        sequence.OnComplete([&] { ++completions; });
        // 36 frames outlast the 0.4 seconds of each sequence, so a second completion would be
        // counted as well.
        Step(0.6f);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_FALSE(sequence.IsActive()) << c.name;  // dropped once finished
        const glm::vec3 scale = target.transform().localScale();
        EXPECT_NEAR(glm::length(scale - c.finalScale), 0.0f, 1e-4f) << c.name;
    }
}

TEST_F(TweenUtilitiesTest, IsActiveAndPlayingIsFalseForKilledAndPausedTweens) {
    engine::Sequence playing = TweenUtilities::DoHover(target.transform(), 0.5f, 1.0f);
    EXPECT_TRUE(TweenUtilities::IsActiveAndPlaying(playing));
    playing.Pause();
    EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(playing));
    // Played again before the kill, so that the next false result comes from the kill and not from
    // the pause.
    playing.Play();
    playing.Kill();
    EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(playing));
    // A default-made handle that refers to no tween is accepted and gives false.
    EXPECT_FALSE(TweenUtilities::IsActiveAndPlaying(engine::Tween()));
}

TEST_F(TweenUtilitiesTest, DestroyingTheTargetKillsTheSequenceWithoutItsCompletion) {
    bool completed = false;
    engine::Sequence sequence = TweenUtilities::DoAppear(target.transform(), 1.0f, 1.0f, [&] { completed = true; });
    Step(0.2f);
    scene.Destroy(target);
    // Runs well past the one second the sequence would have taken, so a completion that was merely
    // late would still be caught.
    Step(1.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenUtilitiesTest, HoveringKeepsGoingAroundItsCentre) {
    target.transform().SetPosition({0.0f, 2.0f, 0.0f});
    int loops = 0;
    engine::Sequence hover = TweenUtilities::DoHoverAndTurn(target.transform(), 0.5f, 1.0f, [&] { ++loops; });
    Step(0.5f);
    // Halfway through a loop of one second the target is at its top: half of the 0.5 height above
    // the centre at 2.
    EXPECT_NEAR(target.transform().position().y, 2.25f, 0.02f);
    Step(2.2f);
    // 30 and 132 frames make 2.7 seconds, so two loops have ended and the third is still running.
    EXPECT_EQ(loops, 2);  // the turn and both moves fit one loop
    EXPECT_TRUE(hover.IsPlaying());
}

TEST_F(TweenUtilitiesTest, TheRewardedButtonWiggleNeedsATargetAndBelongsToTheCaller) {
    // A null target gives an empty optional, so callers must check before they play.
    EXPECT_FALSE(TweenUtilities::CreateRewardedButtonSequence(nullptr).has_value());

    auto& rect = engine::RectTransform::Of(scene.CreateGameObject("Button"));
    std::optional<engine::Sequence> wiggle = TweenUtilities::CreateRewardedButtonSequence(&rect);
    ASSERT_TRUE(wiggle.has_value());
    Step(0.5f);
    EXPECT_TRUE(wiggle->IsActive());
    EXPECT_FALSE(wiggle->IsPlaying());  // the caller starts it
    wiggle->Play();
    Step(1.3f);
    EXPECT_GT(rect.transform().localScale().x, 1.0f);
}

}  // namespace
