// How fast the level's road answers "where is road distance d, offset o": the walk over the
// pieces, then the piece's own spline query. Every runner, gate, decoration and bullet asks
// this, so on a 10-piece level it must stay under 0.3 us per query.

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "runner/GenericSplineRoad.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kTargetNanoseconds = 300.0;
constexpr benchmark::IterationCount kMeasuredIterations = 10000;

// Ten pieces, alternately straight and curving left or right, some of changing width.
RoadManager& TenPieceLevel(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Level");
    auto& level = root.AddComponent<RunnerLevel>();
    auto& roads = scene.CreateGameObject("Roads", &root.transform()).AddComponent<RoadManager>();
    level.SetRoadManager(&roads);
    for (int i = 0; i < 10; ++i) {
        const float side = (i % 4 == 1) ? 1.0f : (i % 4 == 3 ? -1.0f : 0.0f);
        auto piece = std::make_unique<GenericSplineRoad>();
        piece->points = {{{0, 0, 0}, 6}, {{0, 0, 12}, 6.5f}, {{4 * side, 0, 26}, 7}, {{12 * side, 0, 36}, 6}};
        scene.CreateGameObject("Piece", &roads.transform()).AddComponent(std::move(piece));
    }
    level.Initialize();
    return roads;
}

void BM_GetRoadPoint(benchmark::State& state) {
    engine::Scene scene;
    scene.AddSystem<engine::PhysicsWorld>();
    const RoadManager& roads = TenPieceLevel(scene);
    const float total = roads.TotalRoadLength();
    float distance = 0.0f;
    float offset = -1.0f;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Spread over the whole road in an order that defeats lucky caching.
        distance += 37.3f;
        if (distance > total) distance -= total;
        offset = offset > 0.9f ? -1.0f : offset + 0.13f;
        const RoadPoint point = roads.GetRoadPoint(distance, offset);
        benchmark::DoNotOptimize(point);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double perQuery =
        std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["ns_per_query"] = perQuery;
    // The framework's first, tiny runs only size the real one.
    if (state.iterations() >= kMeasuredIterations && perQuery > kTargetNanoseconds) {
        state.SkipWithError("slower than 0.3 us per query");
    }
}
BENCHMARK(BM_GetRoadPoint);

}  // namespace

BENCHMARK_MAIN();
