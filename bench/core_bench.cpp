// The scene's frame passes over a scene shaped like a level: most objects pooled and inactive,
// most components with one hook or none, a few hundred alive. The passes should cost what the
// live components cost, not what the pools hold. Budget: 5 microseconds a frame for the passes
// over 5100 components with one object in ten alive (the hooks here do next to nothing); the
// rows with every object alive show what the live ones cost, and are not judged.

#include "FrameTimes.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;

namespace {
constexpr double BudgetMicroseconds = 5.0;
constexpr int Frames = 5000;

class Ticking : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};
class Settling : public Component {
public:
    void LateUpdate() override { ++ticks; }
    int ticks = 0;
};
// Data only: a collider-like or rectangle-like component with no frame hook.
class Still : public Component {};

// Objects of three components each; one in `liveEvery` active, the rest pooled.
void BM_ScenePassesOverPools(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int liveEvery = static_cast<int>(state.range(1));
    Time::Reset();
    Scene scene;
    for (int i = 0; i < objects; ++i) {
        GameObject& object = scene.CreateGameObject("Pooled");
        object.AddComponent<Ticking>();
        object.AddComponent<Settling>();
        object.AddComponent<Still>();
        if (i % liveEvery != 0) object.SetActive(false);
    }
    for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60.0f);  // starts, and the hooks found missing
    bench::FrameTimes frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Step(1.0f / 60.0f);
        frames.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    frames.Report(state, "us");
    state.counters["components"] = 3.0 * objects;
    if (liveEvery > 1 && frames.Mean() > BudgetMicroseconds) {
        state.SkipWithError("scene passes over pooled objects over their 5 us budget");
    }
}
BENCHMARK(BM_ScenePassesOverPools)->Args({200, 1})->Args({1700, 10})->Args({1700, 1})->Iterations(Frames);

// A panel the bots look for every frame, among thousands of components, while effects and
// bullets come and go: a find should cost the few panels and the newcomers, not a cast of
// every component each time one arrives. Not judged; the mean and worst show the scaling.
class Panel : public Component {};
void BM_FindEveryFrameWhileComponentsComeAndGo(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Scene scene;
    for (int i = 0; i < objects; ++i) {
        GameObject& object = scene.CreateGameObject("Pooled");
        object.AddComponent<Still>();
        if (i % 500 == 0) object.AddComponent<Panel>();
    }
    GameObject* comer = nullptr;
    bench::FrameTimes frames;
    Time::Reset();
    for (auto _ : state) {
        // A frame's comings and goings, then its end (which compacts the component list), untimed.
        if (comer) scene.DestroyImmediate(*comer);
        comer = &scene.CreateGameObject("Effect");
        comer->AddComponent<Still>();
        scene.Step(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.FindObjectsOfType<Panel>().size());
        frames.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    frames.Report(state, "us");
    state.counters["components"] = objects + objects / 500.0;
}
BENCHMARK(BM_FindEveryFrameWhileComponentsComeAndGo)->Arg(1000)->Arg(5000)->Iterations(Frames);

}  // namespace

BENCHMARK_MAIN();
