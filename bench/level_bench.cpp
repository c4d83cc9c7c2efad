// A whole level played headless through the real game loop (tap to start, run to the end, the
// finish panel), measured as game seconds per wall second on one core. The target is 500x:
// bots and soak runs play hundreds of levels.

#include "AppOptions.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <sstream>

namespace {

void BM_HeadlessLevel(benchmark::State& state) {
    engine::Log::SetConsoleThreshold(engine::LogSeverity::Error);
    const auto saveDir = std::filesystem::temp_directory_path() / "volleyrun-level-bench";
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(saveDir);
        AppOptions options;
        options.headless = true;
        options.levels = 1;
        options.bot = state.range(0) != 0;
        engine::Random::Seed(options.seed);
        engine::Time::Reset();
        engine::Scene scene;
        MainSceneOptions main;
        main.saveDir = saveDir;
        BuildMainScene(scene, std::move(main));
        std::ostringstream out;
        HeadlessSession session(scene, options, out);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        session.Run();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Game time of the whole run: loading, menu, the level and the finish panel.
        gameSeconds += engine::Time::time();
        benchmark::DoNotOptimize(out.str());
    }
    std::filesystem::remove_all(saveDir);
    const double speed = gameSeconds / wallSeconds;
    state.counters["realtime_x"] = speed;
    if (speed < 500.0) state.SkipWithError(("slower than 500x real time: " + std::to_string(speed)).c_str());
}
BENCHMARK(BM_HeadlessLevel)->Arg(0)->Arg(1)->ArgNames({"bot"})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
