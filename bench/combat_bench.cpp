// What the shooting costs. A stress frame: guns firing volleys of ten piercing bullets five
// times a second (about 100 bullets in the air per gun) through a field of targets (half
// patrolling enemies, half road blocks); the whole frame step (bullet travel and hit rays, guns,
// obstacles, their tweens and timers) is timed frame by frame, and the worst and the 99th
// percentile frame must stay under 1 ms of CPU time on one core. The bullet and target counts are the
// benchmark's arguments, so the table shows how the frame scales. A second field keeps
// thousands of patrolling enemies crowded together beyond the bullets' reach: they touch one
// another and cross their bounding-box margins all the time, and must not make frames spike.
// Side by side in one run, one bullet's per-frame hit test must cost at most 1.1 × one bare
// Bullet ray test of the same segment in the same world. Firing from a gun's pool must allocate
// nothing after warm-up.
//
// This file reaches the Bullet world through PhysicsWorld::NativeWorldForBenchmark, which exists
// for benchmarks only.

#include "AllocationCounter.h"
#include "combat/EnemyObstacle.h"
#include "combat/KinematicBody.h"
#include "combat/ObstacleRotator.h"
#include "combat/Projectile.h"
#include "combat/ProjectileThrower.h"
#include "combat/RoadBreakableObstacle.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameConfigs.h"
#include "game/TagsAndLayers.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

namespace {


constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMicroseconds = 1000.0;
constexpr double kTargetRatio = 1.1;
// One gun keeps about this many bullets in the air.
constexpr int kBulletsPerGun = 100;
constexpr int kDefaultBullets = 1000;
constexpr int kDefaultTargets = 100;
// Bullets fly 60 units; the crowd of the out-of-reach field starts well beyond that.
constexpr float kOutOfReach = 80.0f;

const engine::TemplateLibrary& BulletTemplates() {
    static engine::TypeRegistry registry;
    static engine::TemplateLibrary library = [] {
        registry.Register<Projectile, engine::Component>("Projectile");
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "volleyrun_combat_bench";
        std::filesystem::create_directories(folder);
        // Like the game's bullet: the visual is a child, scaled, since the pool resets the root's scale.
        std::ofstream(folder / "BenchBullet.json")
            << R"({"components": [{"type": "Projectile"}], "children": [{"name": "Slug", "scale": [0.2, 0.2, 0.4]}]})";
        engine::TemplateLibrary loaded(registry);
        loaded.LoadFolder(folder);
        return loaded;
    }();
    return library;
}

// Guns two units apart across the road, a field of targets ahead of them up to 60 units away
// (as many columns as guns, at least ten), and optionally a crowd of patrolling enemies beyond
// the bullets' reach.
class StressLevel {
public:
    explicit StressLevel(int bullets = kDefaultBullets, int targets = kDefaultTargets, int crowd = 0) {
        engine::Time::Reset();
        TagsAndLayers::LoadLayerNames(std::string(VR_SOURCE_DIR) + "/content/configs/layers.json");
        _scene.MakeActive();
        _world = &_scene.AddSystem<engine::PhysicsWorld>();
        _scene.AddSystem<engine::TweenSystem>(3000, 50);
        _scene.AddSystem<engine::TimerSystem>(3000);
        _configs.ProjectileTravelSpeed = 30.0f;
        _configs.GunMinRangeDistance = 60.0f;  // two seconds of flight
        _configs.GunMinRateProjectileCount = 5.0f;
        _configs.EnemyHealth = 1000000;
        _configs.Initialize();

        const int guns = std::max(1, bullets / kBulletsPerGun);
        const int columns = std::max(10, guns);
        const int rows = std::max(1, (targets + columns - 1) / columns);
        // Rows fill the 45 units ahead of the guns, five apart when there is room.
        const float rowSpacing = std::min(5.0f, 45.0f / static_cast<float>(rows));
        const float left = -static_cast<float>(columns - 1);
        for (int i = 0; i < targets; ++i) {
            const glm::vec3 place{left + static_cast<float>(i % columns) * 2.0f, 0.0f,
                                  8.0f + rowSpacing * static_cast<float>(i / columns)};
            if (i % 2 == 0) {
                MakeEnemy(place, 0.6f);
            } else {
                MakeBlock(place);
            }
        }
        // Shoulder to shoulder (closer than their width), patrolling across one another.
        for (int i = 0; i < crowd; ++i) {
            const glm::vec3 place{left + static_cast<float>(i % 50) * 0.8f, 0.0f,
                                  kOutOfReach + 0.8f * static_cast<float>(i / 50)};
            MakeEnemy(place, 1.5f);
        }
        auto offsets = std::make_shared<const std::vector<glm::vec3>>([] {
            std::vector<glm::vec3> row;
            for (int i = 0; i < 10; ++i) row.push_back({static_cast<float>(i) * 0.2f - 0.9f, 0.0f, 0.0f});
            return row;
        }());
        for (int i = 0; i < guns; ++i) {
            engine::GameObject& object = _scene.CreateGameObject("Gun");
            object.transform().SetPosition({left + static_cast<float>(i) * 2.0f, 1.0f, 0.0f});
            auto& gun = object.AddComponent<ProjectileThrower>();
            gun.projectileTemplate = "BenchBullet";
            gun.templateLibrary = &BulletTemplates();
            gun.defaultCapacity = 2 * kBulletsPerGun;
            gun.maxCapacity = 2 * kBulletsPerGun;
            gun.Initialize(0.0f, 0.0f, 0.0f);
            gun.SetMuzzleData(nullptr, offsets);
            gun.SetActiveState(true);
            // As a piercing skill would: every bullet flies its whole range through the targets.
            gun.OnShoot.Subscribe([](ProjectileThrower&, Projectile& p) { p.SetPierce(true); });
            _guns.push_back(&gun);
        }
    }

    void Step() { _scene.Step(kFrame); }
    long LiveBullets() const {
        long live = 0;
        for (ProjectileThrower* gun : _guns) live += static_cast<long>(gun->ProjectileCount());
        return live;
    }
    engine::Scene& scene() { return _scene; }
    btDiscreteDynamicsWorld& bullet() { return *static_cast<btDiscreteDynamicsWorld*>(_world->NativeWorldForBenchmark()); }

private:
    void MakeEnemy(const glm::vec3& place, float reach) {
        engine::GameObject& root = _scene.CreateGameObject("Enemy");
        root.transform().SetPosition(place);
        root.AddComponent<KinematicBody>();
        engine::GameObject& body = _scene.CreateGameObject("Body", &root.transform());
        body.SetLayer(TagsAndLayers::EnemyLayerIndex());
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({0.9f, 1.8f, 0.9f});
        box.SetCenter({0.0f, 0.9f, 0.0f});
        auto& enemy = root.AddComponent<EnemyObstacle>();
        enemy.movingObject.Reset(&body);
        enemy.aimPoint.Reset(&body);
        enemy.rotator.Reset(&root.AddComponent<ObstacleRotator>());
        enemy.start = {-reach, 0.0f, 0.0f};
        enemy.end = {reach, 0.0f, 0.0f};
        enemy.moveSpeed = 1.0f;
        enemy.Initialize();
    }
    void MakeBlock(const glm::vec3& place) {
        engine::GameObject& root = _scene.CreateGameObject("Block");
        root.transform().SetPosition(place);
        root.SetLayer(TagsAndLayers::EnemyLayerIndex());
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({1.2f, 2.0f, 1.0f});
        box.SetCenter({0.0f, 1.0f, 0.0f});
        auto& block = root.AddComponent<RoadBreakableObstacle>();
        block.maxHealth = 1000000;
        block.Initialize();
    }

    engine::Scene _scene;
    engine::PhysicsWorld* _world = nullptr;
    GameConfigs _configs;
    std::vector<ProjectileThrower*> _guns;
};

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The mean, the 99th percentile and the worst of a set of frame times.
struct FrameFigures {
    double mean = 0;
    double p99 = 0;
    double worst = 0;
};
FrameFigures Figures(std::vector<double> frames) {
    FrameFigures f;
    f.mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    f.worst = frames.back();
    f.p99 = frames[static_cast<std::size_t>(0.99 * static_cast<double>(frames.size() - 1))];
    return f;
}

// Times every frame on its own so that the worst and the 99th percentile frame can be told, not
// only the mean, both on the wall clock and in the thread's own CPU time. On a busy machine the
// wall clock's worst frame is the scheduler's (a frame preempted for a time slice), so the budget
// is held against CPU time; with `budgeted`, a worst or p99 frame over 1 ms is flagged in the
// label. The figures are kept either way (a failed benchmark reports none), so a frame over
// budget still shows by how much.
void TimeFrames(benchmark::State& state, StressLevel& level, bool budgeted) {
    for (int i = 0; i < 240; ++i) level.Step();  // four seconds: the sky is full and the pools warm
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMicroseconds();
        level.Step();
        cpu.push_back(ThreadCpuMicroseconds() - cpuStart);
        wall.push_back(Microseconds(std::chrono::steady_clock::now() - start));
    }
    const FrameFigures w = Figures(std::move(wall));
    const FrameFigures c = Figures(std::move(cpu));
    state.counters["us_per_frame"] = w.mean;
    state.counters["p99_us"] = w.p99;
    state.counters["worst_us"] = w.worst;
    state.counters["cpu_us_per_frame"] = c.mean;
    state.counters["cpu_p99_us"] = c.p99;
    state.counters["cpu_worst_us"] = c.worst;
    state.counters["live_bullets"] = static_cast<double>(level.LiveBullets());
    if (!budgeted) return;
    if (c.worst > kFrameBudgetMicroseconds || c.p99 > kFrameBudgetMicroseconds) {
        state.SetLabel("OVER BUDGET: combat frame over 1 ms of CPU: worst " + std::to_string(c.worst) + " us, p99 " +
                       std::to_string(c.p99) + " us");
    }
}

// Arguments: bullets in the air, targets in the field.
void BM_CombatStressFrame(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(0));
    const int targets = static_cast<int>(state.range(1));
    StressLevel level(bullets, targets);
    // The budget holds up to 3000 bullets through 300 targets; larger fields only show the trend.
    TimeFrames(state, level, bullets <= 3000 && targets <= 300);
    if (level.LiveBullets() < bullets * 9 / 10) state.SkipWithError("fewer bullets in the air than the stress asks for");
}
BENCHMARK(BM_CombatStressFrame)
    ->ArgNames({"bullets", "targets"})
    ->ArgsProduct({{100, 1000, 3000, 10000}, {10, 100, 300, 3000}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// 1100 bullets through 100 targets, while 3000 enemies patrol shoulder to shoulder out of reach.
void BM_CombatCrowdOutOfReach(benchmark::State& state) {
    StressLevel level(1100, kDefaultTargets, 3000);
    TimeFrames(state, level, true);
}
BENCHMARK(BM_CombatCrowdOutOfReach)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One frame's segment of each live bullet: the bullet's own hit test (ray, layer mask, what the
// hit object is, the hit table) against Bullet's bare closest-hit ray over the same segment.
void BM_BulletHitTest_OursVsBullet(benchmark::State& state) {
    StressLevel level;
    for (int i = 0; i < 240; ++i) level.Step();
    std::vector<Projectile*> bullets = level.scene().FindObjectsOfType<Projectile>();
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
    };
    std::vector<Segment> segments;
    for (Projectile* p : bullets) {
        const glm::vec3 from = p->transform().position();
        segments.push_back({from, from + p->TravelDirection() * (p->TravelSpeed() * kFrame)});
    }
    const std::uint32_t mask = Projectile::HitFlags();
    btDiscreteDynamicsWorld& world = level.bullet();
    double ours = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        int hits = 0;
        for (const Segment& s : segments) {
            const btVector3 from(s.from.x, s.from.y, s.from.z);
            const btVector3 to(s.to.x, s.to.y, s.to.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            callback.m_collisionFilterMask = static_cast<int>(mask);
            world.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        const auto t1 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < segments.size(); ++i) bullets[i]->CheckHit(segments[i].from, segments[i].to);
        const auto t2 = std::chrono::steady_clock::now();
        bare += Microseconds(t1 - t0);
        ours += Microseconds(t2 - t1);
    }
    state.counters["bullets"] = static_cast<double>(segments.size());
    state.counters["bullet_ray_us"] = bare / static_cast<double>(state.iterations());
    state.counters["our_hit_test_us"] = ours / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / bare;
    if (ours / bare > kTargetRatio) {
        state.SkipWithError(("a bullet's hit test costs more than 1.1 x a bare ray: " + std::to_string(ours / bare)).c_str());
    }
}
BENCHMARK(BM_BulletHitTest_OursVsBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A gun firing from its warm pool, one shot a frame: each shot takes a bullet back from the
// pool, arms it, wires its relays and starts its life timer; then the bullet dies and goes back.
void BM_FireFromWarmPool(benchmark::State& state) {
    StressLevel level;
    engine::GameObject& object = level.scene().CreateGameObject("Gun");
    auto& gun = object.AddComponent<ProjectileThrower>();
    gun.projectileTemplate = "BenchBullet";
    gun.templateLibrary = &BulletTemplates();
    gun.Initialize(0.0f, 0.0f, 0.0f);
    // Warm-up: the pool makes its bullet, which flies a frame (and so has started) before dying.
    for (int i = 0; i < 4; ++i) {
        Projectile* p = gun.FireProjectile({0, 1, -5}, {0, 0, -1});
        level.Step();
        if (p) p->Kill(true);
        level.Step();
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        Projectile* p = gun.FireProjectile({0, 1, -5}, {0, 0, -1});
        p->Kill(true);
        allocations += bench::AllocationCount() - before;
        // Timer slots are recycled between frames, as in play, where a gun fires a few times a
        // second at most.
        state.PauseTiming();
        level.Step();
        state.ResumeTiming();
    }
    state.counters["allocations_per_shot"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("firing from the warm pool allocated");
}
// A fixed count: the library would otherwise run the untimed step until the few timed
// microseconds of each shot added up to its minimum time, for many minutes.
BENCHMARK(BM_FireFromWarmPool)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
