// One frame of the demo scene with 500 extra crates, drawn offscreen at the phone size of
// 540×960. The renderer must stay within 8 ms a frame on this machine's software rasteriser
// (llvmpipe) and within 30 draw calls: identical meshes are instanced, so the crates must cost
// a couple of draws, not 500.

#include "DemoScene.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/gl/GlRenderer.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>


namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kCrates = 500;
constexpr double kTargetMilliseconds = 8.0;
constexpr int kMaxDrawCalls = 30;
constexpr benchmark::IterationCount kMeasuredIterations = 20;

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
    platform::GlRenderer renderer;
    if (!renderer.Initialize()) {
        state.SkipWithError("the renderer's shaders do not build");
        return;
    }
    // Warm up: first uploads, the first glyph bakes, the particles' first burst.
    for (int i = 0; i < 10; ++i) {
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, kWidth, kHeight);
    }
    glFinish();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame(scene, renderer);
        // Wait for the rasteriser, or the next frame would be timed for this one's pixels.
        glFinish();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    const platform::GlRenderStats& stats = renderer.lastStats();
    state.counters["ms_per_frame"] = ms;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    if (stats.drawCalls > kMaxDrawCalls) state.SkipWithError("more than 30 draw calls");
    if (state.iterations() >= kMeasuredIterations && ms > kTargetMilliseconds)
        state.SkipWithError("slower than 8 ms a frame");
}

void BM_RenderDemoFrame(benchmark::State& state) {
    MeasureFrames(
        state, [](engine::Scene& scene, platform::GlRenderer& renderer) { renderer.Render(scene, kWidth, kHeight); });
}
BENCHMARK(BM_RenderDemoFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The scene's own frame (animators, particles, tickers) on top of drawing it.
void BM_StepAndRenderDemoFrame(benchmark::State& state) {
    MeasureFrames(state, [](engine::Scene& scene, platform::GlRenderer& renderer) {
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, kWidth, kHeight);
    });
}
BENCHMARK(BM_StepAndRenderDemoFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
