// A frame of the tween engine with the 500 tweens the game budgets for running at once.
// Budget: 50 microseconds per frame for all of them.

#include "FrameTimes.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace engine;

namespace {
constexpr int TweenCount = 500;
constexpr double BudgetMicroseconds = 50.0;
// A fixed count, so the budget is judged on one long run and never on the short probe runs
// the library makes to pick a count.
constexpr int Frames = 5000;

// Steps only the tween system, a frame of 1/60 s at a time, and fails the run over budget.
void RunFrames(benchmark::State& state, TweenSystem& tweens) {
    for (int i = 0; i < 5; ++i) {  // past the start-up frame of every tween
        Time::BeginFrame(1.0f / 60.0f);
        tweens.Update();
    }
    bench::FrameTimes frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Time::BeginFrame(1.0f / 60.0f);
        tweens.Update();
        frames.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    const double perFrame = frames.Mean();
    frames.Report(state, "us");
    state.counters["free_standing"] = tweens.ActiveCount();
    if (perFrame > BudgetMicroseconds) state.SkipWithError("tween frame over its 50 us budget");
}

// The common case: objects bobbing and sliding on their own transforms.
void BM_Frame500TransformTweens(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    scene.MakeActive();
    TweenSystem& tweens = scene.AddSystem<TweenSystem>(TweenCount, TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        GameObject& object = scene.CreateGameObject("Mover");
        Tweens::LocalMove(object.transform(), {0.0f, 1.0f, static_cast<float>(i)}, 0.5f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    RunFrames(state, tweens);
}
BENCHMARK(BM_Frame500TransformTweens)->Iterations(Frames);

// A mix like a busy level: sequences with callbacks (two tweens each), punches, shakes and
// getter/setter values, 500 tweens in all.
void BM_Frame500MixedTweens(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    scene.MakeActive();
    TweenSystem& tweens = scene.AddSystem<TweenSystem>(TweenCount, TweenCount);
    std::vector<float> values(100, 0.0f);
    int ticks = 0;
    for (int i = 0; i < 100; ++i) {
        GameObject& object = scene.CreateGameObject("Gate");
        Transform& t = object.transform();
        Sequence pulse = Tweens::CreateSequence();
        pulse.Append(Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack))
            .Join(Tweens::LocalRotate(t, {0.0f, 45.0f, 0.0f}, 0.3f))
            .AppendCallback([&ticks] { ++ticks; })
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(object);
        Tweens::PunchPosition(t, {0.0f, 0.2f, 0.0f}, 0.4f).SetLoops(-1);
        Tweens::ShakeRotation(t, 0.25f, {0.0f, 10.0f, 0.0f}, 40).SetLoops(-1);
        float& value = values[static_cast<std::size_t>(i)];
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.7f)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([&ticks] { ++ticks; });
    }
    RunFrames(state, tweens);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Frame500MixedTweens)->Iterations(Frames);
}  // namespace

BENCHMARK_MAIN();
