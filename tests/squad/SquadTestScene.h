#pragma once
// A combat scene with the squad: the shipped templates (the character, the gun, the bullet, the
// pooled effects), the character on a straight road, a game manager holding the shared pools,
// a memory save store, and a skill manager over the shipped skill configuration, loaded afresh for each
// test (the skills carry their active state).

#include "combat/CombatTestScene.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "squad/SkillConfigs.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"
#include "utilities/PoolManager.h"

#include <filesystem>
#include <memory>

namespace squad_test {

inline std::filesystem::path ContentFolder() { return std::filesystem::path(VR_SOURCE_DIR) / "content"; }

inline engine::TypeRegistry& Registry() {
    static engine::TypeRegistry registry;
    return registry;
}

// The shipped content, loaded once for the whole program; guns, bullets and pooled effects are
// made from its templates.
inline GameContent& Content() {
    static GameContent content(ContentFolder(), Registry());
    return content;
}

inline const engine::TemplateLibrary& Templates() { return Content().Templates(); }

class SquadTest : public combat_test::CombatTest {
protected:
    SquadTest() {
        Content().MakeActive();
        engine::PlayerPrefs::UseStore(&store);
        // The shipped gun: four to ten volleys a second, reaching 20 to 40 units at 30 a second.
        configs.GunMinRateProjectileCount = 4.0f;
        configs.GunMaxRateProjectileCount = 10.0f;
        configs.GunMinRangeDistance = 20.0f;
        configs.GunMaxRangeDistance = 40.0f;
        configs.ProjectileTravelSpeed = 30.0f;
        configs.CardMaterials = {engine::Color(0.5f, 0.6f, 0.7f, 1), engine::Color(0.2f, 0.5f, 0.9f, 1),
                                 engine::Color(0.6f, 0.3f, 0.9f, 1), engine::Color(1.0f, 0.8f, 0.2f, 1)};
    }
    ~SquadTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    // The game manager with the shared pools of effects and pickups, set up by its first frame.
    PoolManager& MakePools() {
        engine::GameObject& object = scene.CreateGameObject("GameManager");
        auto& pools = scene.CreateGameObject("PoolManager", &object.transform()).AddComponent<PoolManager>();
        for (const char* key : {"BurningEffectParticle", "BleedingParticle", "ExplosionParticle", "MoneyPile",
                                "MoneyBlastParticleEffect"}) {
            pools.PooledObjPairs.push_back({key, key});
        }
        auto& game = object.AddComponent<GameManager>();
        game.poolManager.Reset(&pools);
        Step();
        return pools;
    }

    // The shipped character on a straight road of `length` along +z, set up and standing still
    // at `startDistance`; its squad holds the main gun.
    MainPlayerController& MakePlayer(float startDistance = 5.0f, float length = 400.0f) {
        engine::GameObject& root = scene.CreateGameObject("Level");
        auto& level = root.AddComponent<RunnerLevel>();
        auto& roads = scene.CreateGameObject("Roads", &root.transform()).AddComponent<RoadManager>();
        level.SetRoadManager(&roads);
        auto road = std::make_unique<GenericSplineRoad>();
        road->points = {{{0, 0, 0}, 6.0f}, {{0, 0, length}, 6.0f}};
        scene.CreateGameObject("Road", &roads.transform()).AddComponent(std::move(road));
        level.Initialize();
        engine::GameObject* object = Templates().Instantiate("MainPlayer", scene);
        EXPECT_NE(object, nullptr);
        auto& player = *object->GetComponent<MainPlayerController>();
        player.Initialize(&level);
        player.runnerFollower()->TeleportToPosition(startDistance, 0.0f);
        // The clock runs a while: a gun's first volley waits one interval from the clock's start.
        Run(1.0f);
        return player;
    }

    SquadManager& Squad(MainPlayerController& player) { return *player.squadManager(); }

    SkillManager& MakeSkillManager(MainPlayerController& player) {
        skillConfigs = SkillConfigs::LoadAuthored(ContentFolder() / "configs" / "skill_configs.json", Registry());
        auto& skills = scene.CreateGameObject("SkillManager").AddComponent<SkillManager>();
        skills.skillConfigs = skillConfigs.get();
        skills.Initialize();
        skills.Prepare(player);
        return skills;
    }

    SkillBase& Skill(const char* configKey) { return *skillConfigs->Find(configKey); }

    engine::MemoryStore store;
    std::unique_ptr<SkillConfigs> skillConfigs;
};

}  // namespace squad_test
