#pragma once
// A runner scene for gate tests: the game's content loaded as the game loads it (the gate
// templates, the gate types in the shared registry), a working configuration the test may
// retune, an in-memory save store, and levels made in one line: a straight road of 100 with one
// gate (or a few) on it under the level's MathGateManager.

#include "engine/core/GameObject.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/TagsAndLayers.h"
#include "gates/MathGate.h"
#include "gates/MathGateManager.h"
#include "runner/RunnerContent.h"
#include "runner/RunnerLevelObjectTransform.h"
#include "runner/RunnerTestScene.h"

#include <memory>
#include <string>
#include <vector>

namespace gates_test {

using Op = MathGateSub::MathOperation;
using Data = MathGate::MathGateData;

inline Data Panel(const std::string& type, Op operation, float number, bool hidden = false) {
    Data data;
    data.GateType = type;
    data.Operation = operation;
    data.OperationNumber = number;
    data.IsHidden = hidden;
    return data;
}

// The whole content, once per test program, made the active content.
inline const GameContent& Content() {
    static const std::unique_ptr<GameContent> content = [] {
        auto loaded = std::make_unique<GameContent>(runner_test::ContentFolder(), engine::TypeRegistry::Shared());
        loaded->MakeActive();
        return loaded;
    }();
    return *content;
}

class GatesTest : public runner_test::RunnerTest {
protected:
    GatesTest() {
        Content();
        TagsAndLayers::LoadLayerNames((runner_test::ContentFolder() / "configs" / "layers.json").string());
        engine::PlayerPrefs::UseStore(&store);
        configs = Content().AuthoredGameConfigs();
        configs.Initialize();
        level = StraightLevelWithGates();
    }
    ~GatesTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    // A level with a road of `length` and the gate manager, not yet initialised.
    runner_test::TestLevel StraightLevelWithGates(float length = 100.0f, float width = 6.0f) {
        runner_test::TestLevel built = EmptyLevel();
        AddPiece(built, {{{0, 0, 0}, width}, {{0, 0, length}, width}});
        manager = &scene.CreateGameObject("MathGates", &built.level->transform()).AddComponent<MathGateManager>();
        return built;
    }

    // A gate on the level at a road distance; built and set up when the level initialises.
    MathGate& AddGate(std::vector<Data> datas, float distance = 50.0f, float gateWidth = 4.0f,
                      const std::string& panelTemplate = "MathGateSub", float offset = 0.0f) {
        engine::GameObject& object = scene.CreateGameObject("Gate" + std::to_string(distance), &manager->transform());
        auto& placed = object.AddComponent<RunnerLevelObjectTransform>();
        placed.roadDistance = distance;
        placed.roadOffset = offset;
        auto& gate = object.AddComponent<MathGate>();
        gate.mathGateSubTemplate = panelTemplate;
        gate.GateWidth = gateWidth;
        gate.MathGateDatas = std::move(datas);
        return gate;
    }

    // One gate, with the level initialised around it.
    MathGate& MakeGate(std::vector<Data> datas, float gateWidth = 4.0f, const std::string& panelTemplate = "MathGateSub") {
        MathGate& gate = AddGate(std::move(datas), 50.0f, gateWidth, panelTemplate);
        level.level->Initialize();
        return gate;
    }

    MathGateSub& PanelOf(MathGate& gate, std::size_t index = 0) { return *gate.MathGateSubs().at(index); }

    engine::MemoryStore store;
    GameConfigs configs;
    MathGateManager* manager = nullptr;
    runner_test::TestLevel level;
};

}  // namespace gates_test
