/*
 * Builds sequences, advances them with the fixture's Run and checks values, callbacks and times. A
 * sequence can be arranged until it first plays; from then on its time line is fixed, and its
 * steps are controlled through it alone. Steps read their start value when they begin, which lets
 * one carry on from the last. Looping, completing and killing are checked by their effect on the
 * animated values and on the callbacks.
 */
#include "TweenTestScene.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {
// Captures value by reference, so the variable must outlive the tween. Linear easing keeps the
// value proportional to time, which lets the expected numbers be worked out by hand.
Tween LinearTo(float& value, float to, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
}
}  // namespace

using SequenceTest = TweenTestScene;

TEST_F(SequenceTest, TimelinePlacesAppendJoinInsertIntervalsAndCallbacks) {
    std::vector<std::pair<std::string, float>> events;
    Sequence sequence = Tweens::CreateSequence();
    // Logs the sequence's time at the moment of the call. The label is copied because the string
    // passed in is gone by then, while events and sequence are shared by reference.
    auto mark = [&](std::string what) { return [&events, &sequence, what] { events.emplace_back(what, sequence.Elapsed()); }; };
    auto step = [&](const char* name, float duration) {
        return Tweens::Float(0.0f, 1.0f, duration, [](float) {})
            .OnStart(mark(std::string(name) + " start"))
            .OnComplete(mark(std::string(name) + " done"));
    };
    sequence.Append(step("A", 1.0f))                     // 0 .. 1
        .Join(step("B", 0.5f))                           // 0 .. 0.5
        .AppendInterval(0.5f)                            // the time line runs to 1.5
        .AppendCallback(mark("call"))                    // at 1.5
        .Insert(0.25f, step("C", 0.5f))                  // 0.25 .. 0.75
        .InsertCallback(0.75f, mark("insert call"))      // at 0.75
        .Append(step("D", 0.5f).SetDelay(0.25f))         // 1.75 .. 2.25: the delay moves it
        .PrependInterval(0.5f)                           // everything 0.5 later
        .OnComplete(mark("sequence done"));
    // The last step ends at 2.25, and the prepended 0.5 moves that to 2.75.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.75f);
    Run(3.0f);
    // These are the times noted beside the steps, plus 0.5. Order counts where times are equal: at
    // 1.25 the end of C comes before the inserted callback, and at 2.75 D finishes before the
    // sequence does. Quarters are exact in binary, so the floats can be compared with ==.
    const std::vector<std::pair<std::string, float>> expected = {
        {"A start", 0.5f},  {"B start", 0.5f},     {"C start", 0.75f},           {"B done", 1.0f},
        {"C done", 1.25f},  {"insert call", 1.25f}, {"A done", 1.5f},            {"call", 2.0f},
        {"D start", 2.25f}, {"D done", 2.75f},      {"sequence done", 2.75f},
    };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, StepsContinueFromWhereThePreviousOneLeftTheValue) {
    // A hover: from P - h to P + h and back, each step reading its start when it begins.
    float height = 0.0f;
    Sequence hover = Tweens::CreateSequence();
    hover.Append(LinearTo(height, 1.0f, 0.5f)).Append(LinearTo(height, -1.0f, 0.5f));
    Run(0.25f);
    EXPECT_FLOAT_EQ(height, 0.5f);
    // Now 0.75 s in, the second step is halfway from 1 to -1, which is 0. Had it read its start
    // when it was added, it would run from 0 and stand at -0.5.
    Run(0.5f);
    EXPECT_FLOAT_EQ(height, 0.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(height, -1.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float value = 0.0f;
    int crossings = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(LinearTo(value, 1.0f, 1.0f))
        .Append(LinearTo(value, 3.0f, 1.0f))
        .InsertCallback(1.0f, [&] { ++crossings; })
        .SetLoops(2, LoopType::Yoyo);
    // The time line is 2 s long and plays forward, then back. At 2.5 it stands at 1.5 again,
    // halfway from 1 to 3, which is 2; at 3.5 it stands at 0.5, and at 4 it is back at its start.
    const std::pair<float, float> samples[] = {{0.5f, 0.5f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 0.5f}, {4.0f, 0.0f}};
    float played = 0.0f;
    for (const auto& [at, expected] : samples) {
        Run(at - played);
        played = at;
        EXPECT_FLOAT_EQ(value, expected) << "at " << at;
    }
    EXPECT_EQ(crossings, 2);  // once each way
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsPutEveryStepBackToItsStart) {
    // Like the tutorial hand: "alpha 0 at once", a pause, then a fade in; repeated.
    float alpha = 5.0f;
    int loops = 0;
    Sequence sequence = Tweens::CreateSequence();
    // A step of zero length jumps to its end value as soon as it plays, so one round lasts 0 + 0.5
    // + 1 = 1.5 s.
    sequence.Append(LinearTo(alpha, 0.0f, 0.0f))
        .AppendInterval(0.5f)
        .Append(LinearTo(alpha, 1.0f, 1.0f))
        .AppendCallback([&] { ++loops; })
        .SetLoops(3, LoopType::Restart);
    Run(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    // Reaches 1.25 s: after the pause of 0.5 the fade has run for 0.75 of its 1 s.
    Run(1.0f);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    Run(0.5f);  // into the second loop: back at 0, pausing
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_EQ(loops, 1);
    // Brings the total to 4.5 s, exactly three rounds, so the last fade has just ended.
    Run(2.75f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(loops, 3);
}

TEST_F(SequenceTest, CannotChangeOnceItPlays) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(LinearTo(a, 1.0f, 1.0f));
    Run(0.25f);
    Tween late = LinearTo(b, 1.0f, 1.0f);
    sequence.Append(late);  // refused: the late tween plays on its own
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // Refusing the tween did not stop it: after 0.5 s of its 1 s it is halfway.
    Run(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // A tween inside a sequence is steered through its sequence only.
    Sequence outer = Tweens::CreateSequence();
    Tween inner = LinearTo(a, 0.0f, 1.0f);
    outer.Append(inner);
    // Has no effect, because the tween now belongs to outer; killing outer ends both.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    outer.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineAtOnce) {
    float value = 0.0f;
    int calls = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(LinearTo(value, 1.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(LinearTo(value, 4.0f, 1.0f));
    Run(0.5f);
    // Half of the first step is still to come. It finishes, the callback runs, and the second step
    // then goes from 1 to 4, all within this call.
    sequence.Complete();
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sequence.IsActive());

    Sequence quiet = Tweens::CreateSequence();
    quiet.Append(LinearTo(value, 0.0f, 1.0f)).AppendCallback([&] { ++calls; });
    // Passing true completes the sequence before it ends, so the value reaches 0 and the callback
    // counts.
    quiet.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(calls, 2);
    Sequence silent = Tweens::CreateSequence();
    silent.Append(LinearTo(value, 2.0f, 1.0f)).AppendCallback([&] { ++calls; });
    // Passing false still moves the values to their end but skips the callbacks, so the count
    // stays at 2.
    silent.Complete(false);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(calls, 2);
}
