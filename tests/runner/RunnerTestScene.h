#pragma once
// A scene with physics, tweens and timers, and levels put together in one line: straight road
// pieces of given lengths (each along +z in its own frame), laid end to end by the level.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "runner/GenericSplineRoad.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace runner_test {

constexpr float FrameSeconds = 1.0f / 60.0f;

struct TestLevel {
    RunnerLevel* level = nullptr;
    RoadManager* roads = nullptr;
    std::vector<GenericSplineRoad*> pieces;
};

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::LayerMask::ResetNames();
        scene.MakeActive();
        scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::TweenSystem>();
        scene.AddSystem<engine::TimerSystem>();
    }

    // A piece through the given points; before the level initialises it.
    GenericSplineRoad& AddPiece(TestLevel& built, std::vector<RoadControlPoint> points) {
        engine::GameObject& object =
            scene.CreateGameObject("Piece" + std::to_string(built.pieces.size()), &built.roads->transform());
        auto piece = std::make_unique<GenericSplineRoad>();
        piece->points = std::move(points);
        GenericSplineRoad& added = static_cast<GenericSplineRoad&>(object.AddComponent(std::move(piece)));
        built.pieces.push_back(&added);
        return added;
    }

    // The level and its road manager, no pieces yet.
    TestLevel EmptyLevel() {
        TestLevel built;
        engine::GameObject& root = scene.CreateGameObject("Level");
        built.level = &root.AddComponent<RunnerLevel>();
        built.roads = &scene.CreateGameObject("Roads", &root.transform()).AddComponent<RoadManager>();
        built.level->SetRoadManager(built.roads);
        return built;
    }

    // Straight pieces of these lengths and one width, initialised.
    TestLevel StraightLevel(const std::vector<float>& lengths, float width = 6.0f) {
        TestLevel built = EmptyLevel();
        for (float length : lengths) AddPiece(built, {{{0, 0, 0}, width}, {{0, 0, length}, width}});
        built.level->Initialize();
        return built;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            scene.Step(FrameSeconds);
        }
    }

    engine::Scene scene;
};

}  // namespace runner_test
