#pragma once
// A scene for the mini game's tests: physics, tweens and timers, the game's real content made
// active (the chip, card and mini-game road templates, the layer names) with a working copy of
// the authored configuration, and one-line builders for straight levels that hold a mini game
// and chips. Frames are a binary fraction of a second so tween sums stay exact.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/MiniGameChipItem.h"
#include "minigame/MiniGameItemManager.h"
#include "runner/GenericSplineRoad.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerLevelObjectTransform.h"
#include "squad/SkillBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace minigame_test {

constexpr float Frame = 1.0f / 64.0f;
constexpr int ScreenWidth = 540;
constexpr int ScreenHeight = 960;

// The real content, loaded once for the whole program.
inline GameContent& Content() {
    static engine::TypeRegistry registry;
    static GameContent content(std::filesystem::path(VR_SOURCE_DIR) / "content", registry);
    return content;
}

inline SkillBase MakeSkill(const std::string& name, SkillTier tier) {
    SkillBase skill;
    skill.name = name;
    skill.icon = "star";
    skill.tier = tier;
    return skill;
}

struct TestLevel {
    RunnerLevel* level = nullptr;
    RoadManager* roads = nullptr;
    MiniGameItemManager* items = nullptr;
    std::vector<ChipMiniGame*> miniGames;
};

class MiniGameTest : public ::testing::Test {
protected:
    MiniGameTest() : configs(Content().AuthoredGameConfigs()) {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Random::Seed(5);
        Content().MakeActive();
        configs.Initialize();
        scene.MakeActive();
        scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::TweenSystem>();
        scene.AddSystem<engine::TimerSystem>();
        scene.AddSystem<engine::UiEventSystem>(scene);
        engine::Input::SetScreen(ScreenWidth, ScreenHeight, 0.0f);
    }
    ~MiniGameTest() override {
        engine::Input::Reset();
        engine::Time::Reset();
    }

    struct Chip {
        std::string tier;
        float distance;
        float offset = 0.0f;
    };
    // Straight pieces of these lengths; the pieces at the indices of `miniGameAt` are mini-game
    // roads instead (as long as the template's). Chips of MiniGameChip_<tier> go under an item
    // manager; the level is initialised.
    TestLevel Build(const std::vector<float>& lengths, const std::vector<std::size_t>& miniGameAt = {},
                    const std::vector<Chip>& chips = {}) {
        std::vector<std::vector<RoadControlPoint>> pieces;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const bool miniGame = std::find(miniGameAt.begin(), miniGameAt.end(), i) != miniGameAt.end();
            pieces.push_back(miniGame ? std::vector<RoadControlPoint>{}
                                      : std::vector<RoadControlPoint>{{{0, 0, 0}, 6.0f}, {{0, 0, lengths[i]}, 6.0f}});
        }
        return BuildPieces(pieces, chips);
    }
    // Pieces through the given points; an empty list is a mini-game road.
    TestLevel BuildPieces(const std::vector<std::vector<RoadControlPoint>>& pieces, const std::vector<Chip>& chips = {}) {
        TestLevel built;
        engine::GameObject& root = scene.CreateGameObject("Level");
        root.SetActive(false);
        built.level = &root.AddComponent<RunnerLevel>();
        built.roads = &scene.CreateGameObject("Roads", &root.transform()).AddComponent<RoadManager>();
        built.level->SetRoadManager(built.roads);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].empty()) {
                engine::GameObject* piece =
                    Content().Templates().Instantiate("ChipMiniGameRoad", scene, &built.roads->transform());
                built.miniGames.push_back(piece->GetComponent<ChipMiniGame>());
                continue;
            }
            engine::GameObject& object = scene.CreateGameObject("Piece" + std::to_string(i), &built.roads->transform());
            auto piece = std::make_unique<GenericSplineRoad>();
            piece->points = pieces[i];
            object.AddComponent(std::move(piece));
        }
        if (!chips.empty()) {
            engine::GameObject& manager = scene.CreateGameObject("MiniGameItems", &root.transform());
            built.items = &manager.AddComponent<MiniGameItemManager>();
            for (const Chip& chip : chips) {
                engine::GameObject* object =
                    Content().Templates().Instantiate("MiniGameChip_" + chip.tier, scene, &manager.transform());
                auto& placement = object->AddComponent<RunnerLevelObjectTransform>();
                placement.roadDistance = chip.distance;
                placement.roadOffset = chip.offset;
            }
        }
        root.SetActive(true);
        built.level->Initialize();
        return built;
    }

    // A camera behind and above a point, looking down the road at it.
    engine::Camera& CameraLookingAt(const glm::vec3& target, const glm::vec3& from) {
        engine::GameObject& object = scene.CreateGameObject("Camera");
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetScreenSize(ScreenWidth, ScreenHeight);
        object.transform().SetPosition(from);
        object.transform().LookAt(target);
        return camera;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            scene.Step(Frame);
        }
    }
    void Run(float seconds) { Step(static_cast<int>(seconds / Frame + 0.5f)); }

    GameConfigs configs;
    engine::Scene scene;
};

}  // namespace minigame_test
