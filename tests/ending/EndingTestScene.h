#pragma once
// A scene for the pre-ending road and the ending area: the game's content (templates, layer
// names), physics, tweens and timers, an in-memory save, a working configuration the test may
// retune, and levels put together in one line — a straight run-in, the pre-ending road, and an
// ending area when asked.

#include "ending/CenteredEndingArea.h"
#include "ending/PreEndingRoadBreakable.h"
#include "ending/PreEndingSplineRoad.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/TagsAndLayers.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ending_test {

constexpr float Frame = 1.0f / 64.0f;

// The shipped content, loaded once for the test program.
inline GameContent& Content() {
    static engine::TypeRegistry registry;
    static GameContent content(std::filesystem::path(VR_SOURCE_DIR) / "content", registry);
    return content;
}

struct Level {
    RunnerLevel* level = nullptr;
    RoadManager* roads = nullptr;
    GenericSplineRoad* runIn = nullptr;
    PreEndingSplineRoad* preEnding = nullptr;
    CenteredEndingArea* ending = nullptr;
};

class EndingTest : public ::testing::Test {
protected:
    EndingTest() {
        engine::Time::Reset();
        engine::Random::Seed(3);
        engine::PlayerPrefs::UseStore(&store);
        Content().MakeActive();
        scene.MakeActive();
        TagsAndLayers::ApplyCollisionMatrix(scene.AddSystem<engine::PhysicsWorld>());
        scene.AddSystem<engine::TweenSystem>();
        scene.AddSystem<engine::TimerSystem>();
        configs.Initialize();
    }
    ~EndingTest() override {
        engine::PlayerPrefs::UseStore(nullptr);
        engine::Time::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(Frame);
    }

    // A run-in of `runIn` units, the pre-ending road (3 blocks to a row on a road of `width`),
    // and the content's ending area when asked.
    Level MakeLevel(float runIn = 30.0f, bool withEnding = true, int rowBreakableCount = 3, float width = 6.0f) {
        Level built;
        engine::GameObject& root = scene.CreateGameObject("Level");
        built.level = &root.AddComponent<RunnerLevel>();
        engine::GameObject& roads = scene.CreateGameObject("Roads", &root.transform());
        built.roads = &roads.AddComponent<RoadManager>();
        built.level->SetRoadManager(built.roads);
        built.runIn = &Piece<GenericSplineRoad>(roads, "RunIn", runIn, width);
        built.preEnding = &Piece<PreEndingSplineRoad>(roads, "PreEnding", 20.0f, width);
        built.preEnding->breakableTemplate = "PreEndingBreakable";
        built.preEnding->rowBreakableCount = rowBreakableCount;
        if (withEnding) {
            engine::GameObject* area = Content().Templates().Instantiate("EndingArea", scene, &roads.transform());
            built.ending = area ? area->GetComponent<CenteredEndingArea>() : nullptr;
        }
        built.level->Initialize();
        return built;
    }

    engine::MemoryStore store;
    GameConfigs configs;
    engine::Scene scene;

private:
    template <typename Road>
    Road& Piece(engine::GameObject& roads, const std::string& name, float length, float width) {
        engine::GameObject& object = scene.CreateGameObject(name, &roads.transform());
        auto piece = std::make_unique<Road>();
        piece->points = {{{0, 0, 0}, width}, {{0, 0, length}, width}};
        return static_cast<Road&>(object.AddComponent(std::move(piece)));
    }
};

}  // namespace ending_test
