// What one frame of projectiles costs: every live projectile casts one short segment per frame
// against the level's colliders with the projectile layer mask. 1000 segments against 200 boxes,
// through our wrapper and through Bullet's own rayTest on the same world, timed side by side
// (interleaved, so both see the same caches and clock). Target: ours ≤ 1.15 × Bullet's.
// The sphere overlap behind ricochets and explosions must allocate nothing: both operator new
// and Bullet's own allocator are counted.
//
// This file reaches the Bullet world through PhysicsWorld::NativeWorldForBenchmark, which exists
// for benchmarks only.

#include "AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> bulletAllocCount{0};

void* CountingBulletAlloc(std::size_t size) {
    bulletAllocCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* memory) { std::free(memory); }

long Allocations() { return bench::AllocationCount() + bulletAllocCount.load(); }

constexpr int kRaysPerFrame = 1000;
constexpr double kTargetRatio = 1.15;

struct Segment {
    glm::vec3 from;
    glm::vec3 to;
};

struct Box {
    glm::vec3 min;
    glm::vec3 max;
};

// The exact answer for the bench's upright boxes, by slabs: a segment hits a box when it enters
// it after its start and by its end; one that starts inside a box does not hit that box.
bool SlabHit(const Segment& s, const Box& box) {
    const glm::vec3 d = s.to - s.from;
    float enter = -1.0f;
    float exit = 2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (s.from[axis] < box.min[axis] || s.from[axis] > box.max[axis]) return false;
            continue;
        }
        const float a = (box.min[axis] - s.from[axis]) / d[axis];
        const float b = (box.max[axis] - s.from[axis]) / d[axis];
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    return enter <= exit && enter > 0.0f && enter <= 1.0f;
}

// 200 unit boxes over a 10 × 40 road stretch, alternately on the Enemy and Obstacle layers, and
// 1000 forward segments of 0.2 to 2 units (a projectile's frame at 10 to 100 units a second)
// scattered over it; about a third of them hit something.
class ProjectileFrame {
public:
    ProjectileFrame() {
        btAlignedAllocSetCustom(CountingBulletAlloc, BulletFree);
        engine::Time::Reset();
        engine::LayerMask::SetLayerName(8, "Enemy");
        engine::LayerMask::SetLayerName(9, "Obstacle");
        _scene.MakeActive();
        _world = &_scene.AddSystem<engine::PhysicsWorld>();
        for (int i = 0; i < 200; ++i) {
            engine::GameObject& box = _scene.CreateGameObject("Box");
            box.SetLayer(i % 2 == 0 ? 8 : 9);
            box.transform().SetPosition({static_cast<float>(i % 10) - 4.5f, 0.5f, 2.0f * static_cast<float>(i / 10)});
            box.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.0f, 0.6f});
            const glm::vec3 centre = box.transform().position();
            _boxes.push_back({centre - glm::vec3(0.3f, 0.5f, 0.3f), centre + glm::vec3(0.3f, 0.5f, 0.3f)});
        }
        _scene.Step(1.0f / 60.0f);
        unsigned seed = 12345u;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kRaysPerFrame; ++i) {
            const glm::vec3 from{next() * 10.0f - 5.0f, next(), next() * 40.0f};
            const glm::vec3 step{(next() - 0.5f) * 0.2f, 0.0f, 0.2f + 1.8f * next()};
            _segments.push_back({from, from + step});
        }
    }

    engine::PhysicsWorld& world() { return *_world; }
    btDiscreteDynamicsWorld& bullet() { return *static_cast<btDiscreteDynamicsWorld*>(_world->NativeWorldForBenchmark()); }
    const std::vector<Segment>& segments() const { return _segments; }
    const std::vector<Box>& boxes() const { return _boxes; }

private:
    engine::Scene _scene;
    engine::PhysicsWorld* _world = nullptr;
    std::vector<Segment> _segments;
    std::vector<Box> _boxes;
};

int OurFrame(const ProjectileFrame& frame, std::uint32_t mask) {
    int hits = 0;
    engine::RaycastHit hit;
    for (const Segment& s : frame.segments()) {
        hits += engine::Physics::Linecast(s.from, s.to, hit, mask, engine::QueryTriggerInteraction::Collide) ? 1 : 0;
    }
    return hits;
}

// The bare Bullet ray our hit test is timed against: its closest hit by the GJK cast, the cast
// the hit test used before it met boxes and spheres in closed form, hits at the start dropped.
struct ReferenceRay : btCollisionWorld::ClosestRayResultCallback {
    ReferenceRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

int BulletFrame(ProjectileFrame& frame) {
    int hits = 0;
    btDiscreteDynamicsWorld& world = frame.bullet();
    for (const Segment& s : frame.segments()) {
        const btVector3 from(s.from.x, s.from.y, s.from.z);
        const btVector3 to(s.to.x, s.to.y, s.to.z);
        ReferenceRay callback(from, to);
        world.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
    }
    return hits;
}

int ExactFrame(const ProjectileFrame& frame) {
    int hits = 0;
    for (const Segment& s : frame.segments()) {
        hits += std::any_of(frame.boxes().begin(), frame.boxes().end(), [&](const Box& b) { return SlabHit(s, b); }) ? 1 : 0;
    }
    return hits;
}

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Both layers in the mask: exactly the work Bullet does, plus our filtering and hit record.
void BM_SegmentFrame_OursVsBullet(benchmark::State& state) {
    ProjectileFrame frame;
    const std::uint32_t mask = engine::LayerMask::GetMask("Enemy", "Obstacle");
    const int hits = OurFrame(frame, mask);
    // Bullet's cast is the yardstick for time, not for answers: it grazes past some edges and
    // faces and meets boxes a segment starts inside, so ours is checked against the exact slabs.
    if (hits != ExactFrame(frame)) state.SkipWithError("our hits differ from the exact answer");
    double ours = 0.0;
    double bullet = 0.0;
    long allocations = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BulletFrame(frame));
        auto t1 = std::chrono::steady_clock::now();
        const long before = Allocations();
        benchmark::DoNotOptimize(OurFrame(frame, mask));
        auto t2 = std::chrono::steady_clock::now();
        allocations += Allocations() - before;
        bullet += Microseconds(t1 - t0);
        ours += Microseconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_us_per_frame"] = bullet / n;
    state.counters["ours_us_per_frame"] = ours / n;
    state.counters["ratio"] = ours / bullet;
    state.counters["our_allocations"] = static_cast<double>(allocations);
    state.counters["hits_per_frame"] = hits;
    if (ours / bullet > kTargetRatio) state.SkipWithError("our ray casts cost more than 1.15 x Bullet's");
}
BENCHMARK(BM_SegmentFrame_OursVsBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The projectiles' real mask picks one of the two layers: the other is skipped before any test.
void BM_SegmentFrame_OneLayer(benchmark::State& state) {
    ProjectileFrame frame;
    const std::uint32_t mask = engine::LayerMask::GetMask("Enemy");
    for (auto _ : state) benchmark::DoNotOptimize(OurFrame(frame, mask));
    state.SetItemsProcessed(state.iterations() * kRaysPerFrame);
}
BENCHMARK(BM_SegmentFrame_OneLayer)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    ProjectileFrame frame;
    const std::uint32_t mask = engine::LayerMask::GetMask("Enemy", "Obstacle");
    engine::Collider* buffer[6];
    int index = 0;
    auto query = [&] {
        const Segment& s = frame.segments()[static_cast<std::size_t>(index++ % kRaysPerFrame)];
        return engine::Physics::OverlapSphereNonAlloc(s.from, 3.0f, buffer, 6, mask);
    };
    query();  // the first call may size Bullet's reusable pools
    // Building the level went through both counters: a zero below means something.
    if (bench::AllocationCount() == 0 || bulletAllocCount.load() == 0) state.SkipWithError("allocation counting is not live");
    const long before = Allocations();
    long found = 0;
    for (auto _ : state) found += query();
    const long allocations = Allocations() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("the overlap allocated");
}
BENCHMARK(BM_OverlapSphereNonAlloc);

}  // namespace

BENCHMARK_MAIN();
