#pragma once
// A scene for combat tests: physics, tweens and timers, the game's layer names, a working
// configuration the test may retune, and one-line builders for the things bullets meet. The
// builders put colliders where the templates do (an enemy's on its patrolling body, under a
// kinematic root), so the tests see what the game sees.

#include "combat/EnemyObstacle.h"
#include "combat/KinematicBody.h"
#include "combat/ObstacleRotator.h"
#include "combat/Projectile.h"
#include "combat/RoadBreakableObstacle.h"
#include "combat/WorldLabel.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/WorldText.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameConfigs.h"
#include "game/TagsAndLayers.h"
#include "ui/FadingNotificationItemWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace combat_test {

// One binary fraction of a second, so that timer and tween sums stay exact.
constexpr float Frame = 1.0f / 64.0f;

inline void LoadGameLayers() {
    static const bool loaded = [] {
        TagsAndLayers::LoadLayerNames(std::string(VR_SOURCE_DIR) + "/content/configs/layers.json");
        return true;
    }();
    (void)loaded;
}

// Templates for the whole program: "TestBullet" (fades in 0.1 s) and "TestNotification", a
// world notification label rising over one second.
inline const engine::TemplateLibrary& TestTemplates() {
    static engine::TypeRegistry registry;
    static engine::TemplateLibrary library = [] {
        registry.Register<Projectile, engine::Component>("Projectile");
        registry.Register<WorldLabel, engine::Component>("WorldLabel");
        registry.Register<FadingNotificationItemWorld, engine::Component>("FadingNotificationItemWorld");
        // One folder per process (ctest runs a program's tests side by side), gone once loaded.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("volleyrun_test_combat_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "TestBullet.json")
            << R"({"components": [{"type": "Projectile", "fields": {"vanishDuration": 0.1}}]})";
        std::ofstream(folder / "TestNotification.json") << R"({
            "components": [{"type": "WorldLabel"},
                           {"type": "FadingNotificationItemWorld", "fields": {"text": "", "motionDuration": 1}}]
        })";
        engine::TemplateLibrary loaded(registry);
        loaded.LoadFolder(folder);
        std::filesystem::remove_all(folder);
        return loaded;
    }();
    return library;
}

class CombatTest : public ::testing::Test {
protected:
    CombatTest() {
        engine::Time::Reset();
        engine::Time::SetFixedDeltaTime(Frame);
        engine::Random::Seed(11);
        LoadGameLayers();
        scene.MakeActive();
        world = &scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::TweenSystem>();
        scene.AddSystem<engine::TimerSystem>();
        // The configuration's own default is no health at all; authored enemies have some.
        configs.EnemyHealth = 10;
        configs.Initialize();
    }
    ~CombatTest() override { engine::Time::Reset(); }

    void Step(int frames = 1, float frame = Frame) {
        for (int i = 0; i < frames; ++i) scene.Step(frame);
    }
    void Run(float seconds, float frame = Frame) { Step(static_cast<int>(seconds / frame + 0.5f), frame); }

    engine::GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& object = scene.CreateGameObject(name, parent);
        object.transform().SetLocalPosition(position);
        object.SetLayer(layer);
        return object;
    }
    engine::BoxCollider& AddTriggerBox(engine::GameObject& object, const glm::vec3& size) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return box;
    }

    // An enemy whose body (on the Enemy layer) patrols under a kinematic root.
    EnemyObstacle& MakeEnemy(const glm::vec3& position, const std::string& name = "Enemy",
                             engine::Transform* parent = nullptr, bool setUp = true) {
        engine::GameObject& root = Object(name, position, 0, parent);
        root.AddComponent<KinematicBody>();
        engine::GameObject& body = Object(name + "Body", {0, 1, 0}, TagsAndLayers::EnemyLayerIndex(), &root.transform());
        AddTriggerBox(body, {1, 2, 1});
        engine::GameObject& aim = Object(name + "Aim", {0, 0, 0}, 0, &body.transform());
        auto& enemy = root.AddComponent<EnemyObstacle>();
        enemy.movingObject.Reset(&body);
        enemy.aimPoint.Reset(&aim);
        enemy.rotator.Reset(&root.AddComponent<ObstacleRotator>());
        if (setUp) enemy.Initialize();
        return enemy;
    }
    // A road block on the Enemy layer with its health number.
    RoadBreakableObstacle& MakeRoadBlock(const glm::vec3& position, int maxHealth, engine::Transform* parent = nullptr,
                                         bool setUp = true) {
        engine::GameObject& root = Object("RoadBlock", position, TagsAndLayers::EnemyLayerIndex(), parent);
        AddTriggerBox(root, {2, 2, 1});
        engine::GameObject& label = Object("HealthText", {0, 1, -0.6f}, 0, &root.transform());
        auto& block = root.AddComponent<RoadBreakableObstacle>();
        block.maxHealth = maxHealth;
        block.healthText.Reset(&label.AddComponent<engine::WorldText>());
        block.aimPoint.Reset(&root);
        if (setUp) block.Initialize();
        return block;
    }
    engine::GameObject& MakeBox(const std::string& name, const glm::vec3& position, int layer) {
        engine::GameObject& object = Object(name, position, layer);
        AddTriggerBox(object, {2, 2, 1});
        return object;
    }
    // A bullet without a pool (it is destroyed when it dies), flying along +z.
    Projectile& Fire(const glm::vec3& position, float value, float speed = 32.0f, float range = 100.0f) {
        engine::GameObject& object = Object("Projectile", position);
        auto& projectile = object.AddComponent<Projectile>();
        projectile.Initialize();
        projectile.Prepare(value, speed, {0, 0, 1}, range);
        return projectile;
    }
    // Colliders enter the world at the next physics step; queries right after building need this.
    void SyncPhysics() { world->SyncTransforms(); }

    engine::Scene scene;
    engine::PhysicsWorld* world = nullptr;
    GameConfigs configs;
};

}  // namespace combat_test
