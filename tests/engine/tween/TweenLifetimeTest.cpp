/*
 * Checks when tweens and sequences die and what still runs as they do: with a destroyed object, by
 * id, by transform, from inside a callback or with their whole scene. Each test makes tweens
 * through the static Tweens calls, advances the scene with Run in frames of 0.125 seconds, then
 * looks at the handle, the animated value and counters raised by callbacks. Setters and callbacks
 * capture locals by reference, so a tween must not be stepped once the locals it uses are gone.
 */
#include "TweenTestScene.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>

using namespace engine;

namespace {
// Linear easing makes the value follow the elapsed fraction, so results can be read off the clock:
// from 0 to 1 over 1 second, Run(0.5f) leaves 0.5.
Tween LinearTo(float& value, float to, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
}
}  // namespace

using TweenLifetimeTest = TweenTestScene;

TEST_F(TweenLifetimeTest, LinkedObjectDestroyedMidSequenceStopsEveryCallback) {
    GameObject& gate = scene.CreateGameObject("Gate");
    GameObject& label = scene.CreateGameObject("Label");
    int calls = 0;
    auto count = [&] { ++calls; };
    Sequence feedback = Tweens::CreateSequence();
    feedback.Append(Tweens::LocalMove(gate.transform(), {0, 1, 0}, 1.0f).OnComplete(count))
        .AppendCallback(count)
        .Append(Tweens::Scale(label.transform(), 2.0f, 1.0f).OnStart(count))
        .OnComplete(count)
        .OnKill(count)
        .SetLink(gate);
    // Seven frames leave the first step one frame short of its end at 1 second.
    Run(0.875f);
    // Destruction is deferred to the end of the next frame, the one in which the first step
    // would complete: nothing of the sequence may run in it.
    scene.Destroy(gate);
    // Long enough for both steps had the sequence lived, since 0.875 + 2.0 passes its total of 2
    // seconds. A count of zero then means that callbacks were dropped, not that none was due.
    Run(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(feedback.IsActive());
    // The label itself is alive, but its step had not started when the gate took the sequence
    // down.
    EXPECT_EQ(label.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TweenLifetimeTest, TransformTweenDiesQuietlyWithItsObject) {
    GameObject& coin = scene.CreateGameObject("Coin");
    int calls = 0;
    // Both callbacks raise one counter, so the zero below also shows that dying with the object
    // does not report a kill.
    Tween fly = Tweens::Move(coin.transform(), {0, 5, 0}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Run(0.25f);
    scene.DestroyImmediate(coin);  // its memory is gone: the tween must not write to it
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fly.IsActive());
    // A new object may get the old one's memory; zero shows that the dead tween is not found under
    // it.
    EXPECT_EQ(Tweens::Kill(scene.CreateGameObject("New").transform()), 0);
}

// Each case acts on one of two tweens half way through their second. Completing moves the value to
// 1 and fires OnComplete once; a plain kill leaves it at 0.5 and fires nothing. The neighbour with
// the other id must play on.
TEST_F(TweenLifetimeTest, KillAndCompleteById) {
    struct Case {
        const char* name;
        std::function<int()> act;
        bool completes;
    };
    const Case cases[] = {
        {"kill number", [] { return Tweens::Kill(7); }, false},
        {"kill number completing", [] { return Tweens::Kill(7, true); }, true},
        {"complete number", [] { return Tweens::Complete(7); }, true},
        {"kill text", [] { return Tweens::Kill("7BreakableFall"); }, false},
        {"kill text completing", [] { return Tweens::Kill("7BreakableFall", true); }, true},
        {"complete text", [] { return Tweens::Complete("7BreakableFall"); }, true},
    };
    for (const Case& c : cases) {
        // The name picks the kind of id, so a new row needs "text" in its name exactly when its
        // act uses a string id.
        const bool text = std::string(c.name).find("text") != std::string::npos;
        float tagged = 0.0f;
        float other = 0.0f;
        int completes = 0;
        Tween mine = LinearTo(tagged, 1.0f, 1.0f).OnComplete([&] { ++completes; });
        Tween theirs = LinearTo(other, 1.0f, 1.0f);
        if (text) {
            mine.SetId("7BreakableFall");
            theirs.SetId("8BreakableFall");
        } else {
            mine.SetId(7);
            theirs.SetId(8);
        }
        Run(0.5f);
        EXPECT_TRUE(text ? Tweens::IsTweening("7BreakableFall") : Tweens::IsTweening(7)) << c.name;
        EXPECT_EQ(text ? Tweens::Kill(7) : Tweens::Kill("7"), 0) << c.name << ": number and text ids never meet";
        EXPECT_EQ(c.act(), 1) << c.name;
        // A tween that survived would move on to 0.75 here, so 0.5 after a kill proves that it
        // stopped.
        Run(0.25f);
        EXPECT_FALSE(mine.IsActive()) << c.name;
        EXPECT_FALSE(text ? Tweens::IsTweening("7BreakableFall") : Tweens::IsTweening(7)) << c.name;
        EXPECT_FLOAT_EQ(tagged, c.completes ? 1.0f : 0.5f) << c.name;
        EXPECT_EQ(completes, c.completes ? 1 : 0) << c.name;
        EXPECT_TRUE(theirs.IsPlaying()) << c.name;
        // This tween writes to a local of the current pass and has to end before that local does.
        theirs.Kill();
    }
}

TEST_F(TweenLifetimeTest, KillingATransformsTweensReachesSequencesHoldingThem) {
    GameObject& gun = scene.CreateGameObject("Gun");
    GameObject& other = scene.CreateGameObject("Other");
    Sequence place = Tweens::CreateSequence();
    place.Append(Tweens::LocalMove(gun.transform(), {1, 0, 0}, 0.5f)).Join(Tweens::Scale(gun.transform(), 2.0f, 0.25f));
    Tween bob = Tweens::LocalMove(gun.transform(), {0, 1, 0}, 1.0f);
    Tween elsewhere = Tweens::LocalMove(other.transform(), {0, 1, 0}, 1.0f);
    Run(0.125f);
    // Kill returns how many it hit: the sequence counts once although two of its steps use the
    // gun, and bob is the second.
    EXPECT_EQ(Tweens::Kill(gun.transform()), 2);
    EXPECT_FALSE(place.IsActive());
    EXPECT_FALSE(bob.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(TweenLifetimeTest, CallbacksMayKillOtherTweensTheirOwnAndAll) {
    float a = 0.0f;
    float b = 0.0f;
    int bUpdates = 0;
    int bCompletes = 0;
    // Declared first so that the other tween's callback can capture the handle by reference; it is
    // filled in before a frame runs.
    Tween second;
    // The first tween runs before the second in the frame; it kills the second half way.
    Tween first = LinearTo(a, 1.0f, 1.0f).OnUpdate([&] {
        // First true in frame four, when a is 4 x 0.125 = 0.5. Later frames call Kill again on the
        // dead handle, which must do nothing.
        if (a >= 0.5f) second.Kill();
    });
    second = LinearTo(b, 1.0f, 1.0f).OnUpdate([&] { ++bUpdates; }).OnComplete([&] { ++bCompletes; });
    Run(1.0f);
    EXPECT_EQ(bUpdates, 3);  // 0.125 .. 0.375; killed before its fourth frame
    EXPECT_FLOAT_EQ(b, 0.375f);
    EXPECT_EQ(bCompletes, 0);
    EXPECT_FALSE(first.IsActive());

    int selfCompletes = 0;
    Tween self;
    self = LinearTo(a, 0.0f, 1.0f).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++selfCompletes; });
    int survivors = 0;
    // Fires in frame two, before swept is due at 0.5 seconds. The call made inside it is due 0.25
    // seconds later, so the one survivor counted can only be that call.
    Tween sweeper = Tweens::DelayedCall(0.25f, [&] {
        Tweens::KillAll();
        Tweens::DelayedCall(0.25f, [&] { ++survivors; });  // made after the sweep: lives
    });
    Tween swept = Tweens::DelayedCall(0.5f, [&] { ++survivors; });
    Run(1.0f);
    EXPECT_EQ(selfCompletes, 0);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(swept.IsActive());
    EXPECT_EQ(survivors, 1);
}

TEST_F(TweenLifetimeTest, HandlesStaySafeAfterTheirTweenAndSceneAreGone) {
    Tween none;
    // A default handle refers to no tween, yet calls on it must still chain.
    none.SetDelay(1.0f).Kill();
    EXPECT_FALSE(none.IsActive());

    auto level = std::make_unique<Scene>();
    // The tweens below have to land in this scene and not in the fixture's, so it is made active
    // and given its own system first.
    level->MakeActive();
    level->AddSystem<TweenSystem>();
    float value = 0.0f;
    int calls = 0;
    Tween tween = LinearTo(value, 1.0f, 1.0f).OnKill([&] { ++calls; });
    Sequence sequence = Tweens::CreateSequence();
    level.reset();  // the scene closes with its tweens still running: they die silently
    scene.MakeActive();
    tween.SetLoops(2).Restart();
    sequence.AppendInterval(1.0f).Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(calls, 0);

    Tween done = LinearTo(value, 0.0f, 0.25f);
    Run(0.5f);
    Tween fresh = LinearTo(value, 1.0f, 1.0f);  // likely reuses the dead tween's slot
    // A handle must tell its own tween from a later one in the same slot, or this would kill the
    // fresh one.
    done.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenLifetimeTest, StepWhoseObjectIsGoneIsSkippedAndTheSequenceGoesOn) {
    GameObject& chip = scene.CreateGameObject("Chip");
    GameObject& arm = scene.CreateGameObject("Arm");
    int chipCalls = 0;
    int done = 0;
    // Not linked to the chip, so losing the chip drops only that step. The arm's rotation still
    // reaches its end at 1 second, within the 1.25 played, and the sequence completes once.
    Sequence transport = Tweens::CreateSequence();
    transport.Append(Tweens::LocalMove(chip.transform(), {0, 1, 0}, 0.5f).OnComplete([&] { ++chipCalls; }))
        .Join(Tweens::LocalRotate(arm.transform(), {3.6f, 0, 0}, 1.0f))
        .OnComplete([&] { ++done; });
    Run(0.25f);
    scene.DestroyImmediate(chip);
    Run(1.0f);
    EXPECT_EQ(chipCalls, 0);
    EXPECT_EQ(done, 1);
}
