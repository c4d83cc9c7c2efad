// What the whole skill catalogue at once costs. The worst case the configuration allows: every
// skill active together (three guns, a three-muzzle fan, the three formations' nine offsets:
// 81 bullets a volley from the main gun at its top level), so bullets burn, bleed, ricochet,
// pierce, explode and crit, against 100 targets (50 enemies, 50 road blocks) in the shipped
// content's guns, bullets and effects. The whole frame step — bullets, hits and their skills,
// guns, targets, burning and bleeding repeaters, explosion bursts, tweens and timers — must stay
// under 1 ms on one core, and a steady frame allocates nothing.

#include "AllocationCounter.h"
#include "FrameTimes.h"
#include "combat/EnemyObstacle.h"
#include "combat/KinematicBody.h"
#include "combat/ObstacleRotator.h"
#include "combat/RoadBreakableObstacle.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/TagsAndLayers.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "squad/SkillConfigs.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"
#include "squad/skills/ContinuousDamageSkill.h"
#include "utilities/PoolManager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A fixed step, so the simulated time does not depend on how fast the machine runs: the 1200
// warm-up steps are always 1200 / 60 = 20 seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMicroseconds = 1000.0;
constexpr int kTargets = 100;
// A zero-based index into the per-level percent lists of the game configuration, so 2 picks the
// third entry. It has to stay inside all three lists read in MakeCharacter.
constexpr int kTopGunLevel = 2;

// The shipped game with every skill active, the character standing still and firing.
class CatalogueLevel {
public:
    // The order matters. The clock, the random seed and the in-memory store come first, so each
    // run starts alike and touches no save file. The systems are added before any object is made,
    // and the pools are ready before targets and character. Skills are given last, once
    // MakeCharacter has prepared the manager for the player.
    CatalogueLevel() {
        engine::Time::Reset();
        engine::Random::Seed(7);
        engine::PlayerPrefs::UseStore(&_store);
        _content = std::make_unique<GameContent>(std::filesystem::path(VR_SOURCE_DIR) / "content", _registry);
        _content->MakeActive();
        _configs = std::make_unique<GameConfigs>(_content->AuthoredGameConfigs());
        // A hundred million, matching the maxHealth MakeBlock sets, so that targets outlast the
        // warm-up and the timed frames and the load stays level. It is set on this level's own
        // configuration object, before Initialize and before the first enemy is made.
        _configs->EnemyHealth = 100000000;
        _configs->Initialize();
        _scene.MakeActive();
        TagsAndLayers::ApplyCollisionMatrix(_scene.AddSystem<engine::PhysicsWorld>());
        _scene.AddSystem<engine::TweenSystem>(4000, 200);
        _scene.AddSystem<engine::TimerSystem>(4000);

        MakePools();
        engine::Tweens::SetCapacity(4000, 200);
        MakeTargets();
        MakeCharacter();
        for (SkillBase* skill : _skills->AllSkills()) _skills->GiveSkill(*skill);
        _player->SetActiveState(true);
        // The runner stays where it is; its guns keep firing.
        _player->runnerFollower()->SetActiveState(false);
    }
    // The body runs before the members are destroyed, so PlayerPrefs lets go of _store while it
    // still exists.
    ~CatalogueLevel() { engine::PlayerPrefs::UseStore(nullptr); }

    void Step() { _scene.Step(kFrame); }
    SquadManager& Squad() const { return *_player->squadManager(); }
    SkillManager& Skills() const { return *_skills; }
    long LiveBullets() const {
        long live = 0;
        for (const auto& gun : Squad().ActiveMainGuns()) live += static_cast<long>(gun->projectileThrower->ProjectileCount());
        return live;
    }
    const PoolManager& Pools() const { return *_pools; }

private:
    // The pairs must be in the list before the step at the end, because that step is what builds
    // the pools from them. The benchmark later looks up "ExplosionParticle" by the same key.
    void MakePools() {
        engine::GameObject& object = _scene.CreateGameObject("GameManager");
        _pools = &_scene.CreateGameObject("PoolManager", &object.transform()).AddComponent<PoolManager>();
        for (const char* key : {"BurningEffectParticle", "BleedingParticle", "ExplosionParticle", "MoneyPile",
                                "MoneyBlastParticleEffect"}) {
            _pools->PooledObjPairs.push_back({key, key});
        }
        object.AddComponent<GameManager>().poolManager.Reset(_pools);
        _scene.Step(kFrame);  // the game manager's first frame sets the pools up
    }

    void MakeTargets() {
        for (int i = 0; i < kTargets; ++i) {
            // Ten columns two units apart and ten rows three units apart, x from -9 to 9 and z
            // from 12 to 39. For example, i = 37 is column 7, row 3: x = 14 - 9 = 5, z = 12 + 9 =
            // 21. Since a row holds an even ten, odd and even fall in the same columns in every
            // row, so columns of enemies alternate with columns of blocks.
            const glm::vec3 place{static_cast<float>(i % 10) * 2.0f - 9.0f, 0.0f, 12.0f + 3.0f * static_cast<float>(i / 10)};
            if (i % 2 == 0) {
                MakeEnemy(place);
            } else {
                MakeBlock(place);
            }
        }
    }
    // The collider and its layer sit on the child body, which is also the moving object, so the
    // hit box travels with the enemy while the root marks its place. The box is 1.8 high and
    // centred at 0.9, so it stands on the ground, with the aim point at 1.1 inside it.
    void MakeEnemy(const glm::vec3& place) {
        engine::GameObject& root = _scene.CreateGameObject("Enemy");
        root.transform().SetPosition(place);
        root.AddComponent<KinematicBody>();
        engine::GameObject& body = _scene.CreateGameObject("Body", &root.transform());
        body.SetLayer(TagsAndLayers::EnemyLayerIndex());
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({0.9f, 1.8f, 0.9f});
        box.SetCenter({0.0f, 0.9f, 0.0f});
        engine::GameObject& aim = _scene.CreateGameObject("AimPoint", &body.transform());
        aim.transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
        auto& enemy = root.AddComponent<EnemyObstacle>();
        enemy.movingObject.Reset(&body);
        enemy.aimPoint.Reset(&aim);
        enemy.rotator.Reset(&root.AddComponent<ObstacleRotator>());
        enemy.start = {-0.5f, 0.0f, 0.0f};
        enemy.end = {0.5f, 0.0f, 0.0f};
        enemy.moveSpeed = 1.0f;
        // Called last, when the body, aim point, rotator and range of movement are all in place.
        enemy.Initialize();
    }
    // Unlike an enemy, a block is one object: the layer, collider and aim point all belong to the
    // root.
    void MakeBlock(const glm::vec3& place) {
        engine::GameObject& root = _scene.CreateGameObject("Block");
        root.transform().SetPosition(place);
        root.SetLayer(TagsAndLayers::EnemyLayerIndex());
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({1.2f, 2.0f, 1.0f});
        box.SetCenter({0.0f, 1.0f, 0.0f});
        auto& block = root.AddComponent<RoadBreakableObstacle>();
        block.maxHealth = 100000000;
        block.aimPoint.Reset(&root);
        block.Initialize();
    }

    // Built from the outside in: the level gets its road manager and road before it is
    // initialized, the player is initialized with that level, and the skill manager is then
    // prepared with that player.
    void MakeCharacter() {
        engine::GameObject& root = _scene.CreateGameObject("Level");
        auto& level = root.AddComponent<RunnerLevel>();
        auto& roads = _scene.CreateGameObject("Roads", &root.transform()).AddComponent<RoadManager>();
        level.SetRoadManager(&roads);
        auto road = std::make_unique<GenericSplineRoad>();
        // A straight road from z = -20 to z = 200, long enough to pass under the whole grid of
        // targets.
        road->points = {{{0, 0, -20}, 20.0f}, {{0, 0, 200}, 20.0f}};
        _scene.CreateGameObject("Road", &roads.transform()).AddComponent(std::move(road));
        level.Initialize();
        _player = _content->Templates().Instantiate("MainPlayer", _scene)->GetComponent<MainPlayerController>();
        _player->Initialize(&level);
        _player->runnerFollower()->TeleportToPosition(20.0f, 0.0f);

        _skills = &_scene.CreateGameObject("SkillManager").AddComponent<SkillManager>();
        _skills->skillConfigs = &_content->SkillConfigsAsset();
        _skills->Initialize();
        _skills->Prepare(*_player);
        // The gun's top level, as the gun data gives it.
        ProjectileThrowerStats& stats = *Squad().Stats();
        const float top = _configs->MainGunRatePercentPerLevel[kTopGunLevel];
        stats.Power.SetBasePercent(_configs->MainGunPowerPercentPerLevel[kTopGunLevel]);
        stats.Rate.SetBasePercent(top);
        stats.Range.SetBasePercent(_configs->MainGunRangePercentPerLevel[kTopGunLevel]);
    }

    // Members are destroyed in reverse order, so the scene and its objects go first, while the
    // configuration, content, registry and store they were built from are still alive. The three
    // raw pointers at the end own nothing; they point at components in the scene.
    engine::MemoryStore _store;
    engine::TypeRegistry _registry;
    std::unique_ptr<GameContent> _content;
    std::unique_ptr<GameConfigs> _configs;
    engine::Scene _scene;
    PoolManager* _pools = nullptr;
    MainPlayerController* _player = nullptr;
    SkillManager* _skills = nullptr;
};

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The library may call this several times while it settles on an iteration count, and each call
// builds and warms up a fresh level.
void BM_SkillCatalogueFrame(benchmark::State& state) {
    CatalogueLevel level;
    // Twenty seconds: the sky is full, every pool (bullets, bursts, flames, blood) and timer
    // slot has grown to the most it needs.
    for (int i = 0; i < 1200; ++i) level.Step();
    bench::FrameTimes frames;
    long allocations = 0;
    long hits = 0;
    // Subscribed after the warm-up, so only hits in the timed frames are counted.
    level.Squad().OnProjectileHit.Subscribe([&](ProjectileThrower&, Projectile&, const engine::RaycastHit&) { ++hits; });
    for (auto _ : state) {
        // Read before the clock starts, and again after it stops, so that counting is not part of
        // the frame's time.
        const long before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        level.Step();
        const auto end = std::chrono::steady_clock::now();
        // Counted before the time is kept: keeping it may grow the list of times.
        allocations += bench::AllocationCount() - before;
        frames.Add(Microseconds(end - start));
    }
    const auto frameCount = static_cast<double>(frames.count());
    const double perFrame = frames.Mean();
    frames.Report(state, "us");
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frameCount;
    state.counters["hits_per_frame"] = static_cast<double>(hits) / frameCount;
    state.counters["guns"] = static_cast<double>(level.Squad().ActiveMainGuns().size());
    // Bullets and bursts are a snapshot after the last frame, not averages like the hits and
    // allocations.
    state.counters["live_bullets"] = static_cast<double>(level.LiveBullets());
    state.counters["bursts_out"] =
        static_cast<double>(level.Pools().GetPool("ExplosionParticle")->CountActive());
    // Guards the measurement itself: with a gun or a skill absent the frame would be cheaper and
    // the budget would prove little. The 17 must change whenever the catalogue gains or loses a
    // skill.
    if (level.Squad().ActiveMainGuns().size() != 3 || level.Skills().ActiveSkills().size() != 17) {
        state.SkipWithError("not every skill is active");
    }
    const std::string figures = fmt::format(" ({:.1f} us, {:.2f} allocations and {:.1f} hits a frame, {} bullets, {} bursts)",
                                            perFrame, static_cast<double>(allocations) / frameCount,
                                            static_cast<double>(hits) / frameCount, level.LiveBullets(),
                                            level.Pools().GetPool("ExplosionParticle")->CountActive());
    // One allocation in the whole run is enough to fail. Both messages carry the same figures, so
    // either one shows time and allocations together.
    if (allocations != 0) state.SkipWithError(("a steady frame allocated" + figures).c_str());
    // The mean is judged, so a single slow frame passes if the average stays within 1000
    // microseconds.
    if (perFrame > kFrameBudgetMicroseconds) state.SkipWithError(("the catalogue frame takes more than 1 ms" + figures).c_str());
}
// At the full budget of 1 ms a frame, two seconds is about 2000 frames; faster frames give more.
BENCHMARK(BM_SkillCatalogueFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
