// How fast the level's road answers "where is road distance d, offset o": the walk over the
// pieces, then the piece's own spline query. Every runner, gate, decoration and bullet asks
// this, so on a 10-piece level it must stay under 0.3 us per query.
//
// And how fast the runner's capsule takes one frame's step on the road: it walks on the
// road's own surface, so a step must stay under 1.5 us.

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "runner/CharacterCapsule.h"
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

constexpr double kStepTargetNanoseconds = 1500.0;

// A frame's step of the runner's capsule (the main player's sizes) at 6 m/s, weaving across a
// long straight piece and turning back at its ends.
void BM_RunnerStep(benchmark::State& state) {
    engine::Scene scene;
    scene.AddSystem<engine::PhysicsWorld>();
    engine::GameObject& root = scene.CreateGameObject("Level");
    auto& level = root.AddComponent<RunnerLevel>();
    auto& roads = scene.CreateGameObject("Roads", &root.transform()).AddComponent<RoadManager>();
    level.SetRoadManager(&roads);
    auto piece = std::make_unique<GenericSplineRoad>();
    piece->points = {{{0, 0, 0}, 6}, {{0, 0, 200}, 6}};
    scene.CreateGameObject("Piece", &roads.transform()).AddComponent(std::move(piece));
    level.Initialize();
    engine::GameObject& runner = scene.CreateGameObject("Runner");
    auto capsule = std::make_unique<CharacterCapsule>();
    capsule->capsuleRadius = 0.35f;
    capsule->capsuleHeight = 1.7f;
    capsule->capsuleCenter = {0, 0.85f, 0};
    capsule->capsuleSkinWidth = 0.05f;
    auto& controller = static_cast<engine::CharacterController&>(runner.AddComponent(std::move(capsule)));
    runner.transform().SetPosition({0, 0.2f, 10});
    for (int i = 0; i < 30 && !controller.isGrounded(); ++i) controller.Move({0, -0.1f, 0});

    float forward = 0.1f;
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const glm::vec3 feet = runner.transform().position();
        if ((feet.z > 190.0f && forward > 0.0f) || (feet.z < 10.0f && forward < 0.0f)) forward = -forward;
        const float across = std::sin(static_cast<float>(++frame) * 0.05f) * 0.03f;
        benchmark::DoNotOptimize(controller.Move({across, 0.0f, forward}));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double perStep =
        std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["ns_per_step"] = perStep;
    if (!controller.isGrounded()) state.SkipWithError("the runner left the road");
    if (state.iterations() >= kMeasuredIterations && perStep > kStepTargetNanoseconds) {
        state.SkipWithError("slower than 1.5 us per step");
    }
}
BENCHMARK(BM_RunnerStep);

}  // namespace

BENCHMARK_MAIN();
