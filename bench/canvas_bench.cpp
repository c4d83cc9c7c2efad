// The main scene's screen UI as the event system sees it on a frame the pointer moves: the
// canvas pass over every canvas (heads-up display, menus, hidden panels) and the search for
// what lies under the pointer. A dragging finger pays both every frame; the pass skips canvases
// in which nothing changed, so the second figure has every canvas changed every frame.

#include "MainSceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycaster.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void Run(benchmark::State& state, bool everyCanvasChanged) {
    engine::Log::SetConsoleThreshold(engine::LogSeverity::Error);
    const auto saveDir = std::filesystem::temp_directory_path() / "volleyrun-canvas-bench";
    std::filesystem::remove_all(saveDir);
    engine::Random::Seed(1);
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::SetScreen(540, 960, 0);
    {
        engine::Scene scene;
        MainSceneOptions main;
        main.saveDir = saveDir;
        BuildMainScene(scene, std::move(main));
        // A drag across the lower half of the screen, where the road is steered.
        float x = 60.0f;
        for (auto _ : state) {
            x = x >= 480.0f ? 60.0f : x + 7.0f;
            if (everyCanvasChanged) {
                for (engine::Canvas* canvas : engine::Canvas::RootCanvases(scene)) canvas->SetLayoutStale(true);
            }
            engine::UiLayout::Refresh(scene);
            benchmark::DoNotOptimize(engine::UiRaycaster::Raycast(scene, {x, 300.0f}));
        }
    }
    engine::Input::Reset();
    std::filesystem::remove_all(saveDir);
}
void BM_MainSceneCanvasPassAndPointerSearch(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_MainSceneCanvasPassAndPointerSearch)->Unit(benchmark::kMicrosecond);

void BM_MainSceneCanvasPassAndPointerSearchEveryCanvasChanged(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_MainSceneCanvasPassAndPointerSearchEveryCanvasChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
