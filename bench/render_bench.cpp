// One frame of the demo scene with 500 extra crates, drawn offscreen at the phone size of
// 540×960. The renderer is meant to stay within 8 ms a frame on this machine's software
// rasteriser (llvmpipe) and within 30 draw calls: identical meshes are instanced, so the crates
// must cost a couple of draws, not 500.
//
// The clock is reported, never failed on: on a shared machine the rasteriser's threads wait for
// cores. Every measured frame is paired with an empty frame (a camera and nothing else) drawn
// just before it in the same context, and `over_empty` is the frame's time over that floor's:
// what the scene costs beyond clearing and presenting, with the machine's load in both halves.
// Too many draw calls does fail.

#include "DemoScene.h"
#include "FrameTimes.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/gl/GlRenderer.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>


namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kCrates = 500;
constexpr int kMaxDrawCalls = 30;

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Both benchmarks measure wall time: llvmpipe rasterises on worker threads.
template <typename Frame>
void MeasureFrames(benchmark::State& state, Frame frame) {
    platform::Window window;
    if (!window.Open({"render bench", kWidth, kHeight, true})) {
        state.SkipWithError("no GL 3.3 context (offscreen driver)");
        return;
    }
    engine::Time::Reset();
    engine::Scene scene;
    DemoScene::Build(scene, {kCrates});
    engine::Scene empty;
    empty.CreateGameObject("Camera").AddComponent<engine::Camera>();
    platform::GlRenderer renderer;
    if (!renderer.Initialize()) {
        state.SkipWithError("the renderer's shaders do not build");
        return;
    }
    // Warm up: first uploads, the first glyph bakes, the particles' first burst.
    for (int i = 0; i < 10; ++i) {
        renderer.Render(empty, kWidth, kHeight);
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, kWidth, kHeight);
    }
    glFinish();

    bench::FrameTimes frames;
    bench::FrameTimes floor;
    for (auto _ : state) {
        // Each waits for the rasteriser, or the next would be timed for this one's pixels.
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(empty, kWidth, kHeight);
        glFinish();
        const auto middle = std::chrono::steady_clock::now();
        frame(scene, renderer);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        floor.Add(Milliseconds(middle - start));
        frames.Add(Milliseconds(end - middle));
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    const platform::GlRenderStats& stats = renderer.lastStats();
    frames.Report(state, "ms");
    state.counters["empty_ms"] = floor.Mean();
    state.counters["over_empty"] = floor.Mean() > 0 ? frames.Mean() / floor.Mean() : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    if (stats.drawCalls > kMaxDrawCalls) state.SkipWithError("more than 30 draw calls");
}

void BM_RenderDemoFrame(benchmark::State& state) {
    MeasureFrames(
        state, [](engine::Scene& scene, platform::GlRenderer& renderer) { renderer.Render(scene, kWidth, kHeight); });
}
BENCHMARK(BM_RenderDemoFrame)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The scene's own frame (animators, particles, tickers) on top of drawing it.
void BM_StepAndRenderDemoFrame(benchmark::State& state) {
    MeasureFrames(state, [](engine::Scene& scene, platform::GlRenderer& renderer) {
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, kWidth, kHeight);
    });
}
BENCHMARK(BM_StepAndRenderDemoFrame)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
