// How fast a road answers "where is distance d": travel from the start, then sample there. Every
// runner, gate and bullet asks this each frame, so it must stay well under a microsecond
// (target: 0.3 us on a 20-point path) and must never allocate.

#include "AllocationCounter.h"
#include "engine/spline/SplinePath.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Counts every heap allocation of the process, so the benchmark can prove the query makes none.

constexpr double kTargetNanoseconds = 300.0;
constexpr benchmark::IterationCount kMeasuredIterations = 10000;

engine::SplinePath WindingPath() {
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i < 20; ++i) {
        const float z = 15.0f * static_cast<float>(i);
        points.push_back({{8.0f * std::sin(0.7f * static_cast<float>(i)), 0.5f * std::sin(0.3f * z), z}, 4.0f});
    }
    return engine::SplinePath(points);
}

void BM_TravelToSample(benchmark::State& state) {
    const engine::SplinePath path = WindingPath();
    const float length = path.CalculateLength();
    // Distances spread over the whole path in an order that defeats any lucky caching.
    float distance = 0.0f;
    const long allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        distance += 37.3f;
        if (distance > length) distance -= length;
        const engine::SplineSample sample = path.Evaluate(path.Travel(0.0, distance));
        benchmark::DoNotOptimize(sample);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long allocations = bench::AllocationCount() - allocationsBefore;

    const double perQuery = std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["ns_per_query"] = perQuery;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the query allocated");
    // The framework's first, tiny runs only size the real one; a cold cache says nothing there.
    if (state.iterations() >= kMeasuredIterations && perQuery > kTargetNanoseconds) {
        state.SkipWithError("slower than 0.3 us per query");
    }
}
BENCHMARK(BM_TravelToSample);

void BM_Project(benchmark::State& state) {
    const engine::SplinePath path = WindingPath();
    float z = 0.0f;
    for (auto _ : state) {
        z = z > 280.0f ? 0.0f : z + 7.1f;
        benchmark::DoNotOptimize(path.Project({3.0f, 1.0f, z}));
    }
}
BENCHMARK(BM_Project);

}  // namespace

BENCHMARK_MAIN();
