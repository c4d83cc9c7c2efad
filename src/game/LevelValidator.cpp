/*
 * Builds one level template in a temporary scene and reports where its objects, gates and mini
 * games do not fit the finished road. Validate sets up the scratch scene, instantiates and
 * initialises the level, then passes it to a one-use checker that collects the messages. The level
 * has to be initialised first, since the checks read distances and widths from its road manager.
 * The checker holds references into the scratch scene, so it must finish before that scene is torn
 * down and the previous scene and configuration return.
 */
#include "game/LevelValidator.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameConfigs.h"
#include "gates/MathGate.h"
#include "gates/MathGateManager.h"
#include "minigame/MiniGameChipItem.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MiniGameBase.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "runner/RunnerLevelObjectTransform.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Room for the rounding of a road laid out from splines.
constexpr float kTolerance = 0.01f;

// The object's path under the level's root: the names a level file gives, in order.
std::string PathOf(const engine::GameObject& object, const engine::GameObject& root) {
    // Climbs from the parent and puts each name in front, stopping short of the root: GateA under
    // Gates under the root gives "Gates/GateA".
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t && &t->gameObject() != &root; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// Where a placed object's sides are across the road, in world units from the centre line.
struct Span {
    float left;
    float right;
};

// Projects the offset from the centre line onto the road's right direction, so it also works where
// the road turns. An object 3 wide centred 1.5 to the right spans 0 to 3.
Span AcrossRoad(const RoadManager& roads, const RunnerLevelObjectTransform& placed) {
    const RoadPoint point = roads.GetRoadPoint(placed.roadDistance, 0.0f);
    const float centre = glm::dot(placed.transform().position() - point.Position, point.Right);
    return {centre - placed.objectWidth * 0.5f, centre + placed.objectWidth * 0.5f};
}

// Makes a scene of its own the active one while the level is built, and gives the previous
// one (and the previous configuration) back afterwards.
class ScratchScene {
public:
    // The previous scene and configuration are noted in the initialiser list, before the body
    // replaces them. Working on a copy of the configuration leaves the caller's object untouched
    // by Initialize.
    explicit ScratchScene(const GameConfigs& configs)
        : _previousScene(engine::Scene::Active()), _previousConfigs(GameConfigs::Instance()),
          _configs(std::make_unique<GameConfigs>(configs)), _scene(std::make_unique<engine::Scene>()) {
        _configs->Initialize();
        _scene->MakeActive();
        _scene->AddSystem<engine::PhysicsWorld>();
        _scene->AddSystem<engine::TweenSystem>();
        _scene->AddSystem<engine::TimerSystem>();
    }
    // The scene goes first, so level objects can still reach the scratch configuration while they
    // are destroyed. Initialising the previous configuration again puts it back in force.
    ~ScratchScene() {
        _scene.reset();
        _configs.reset();
        if (_previousScene) _previousScene->MakeActive();
        if (_previousConfigs) _previousConfigs->Initialize();
    }
    ScratchScene(const ScratchScene&) = delete;
    ScratchScene& operator=(const ScratchScene&) = delete;

    engine::Scene& scene() { return *_scene; }
    const GameConfigs& configs() const { return *_configs; }

private:
    engine::Scene* _previousScene;
    GameConfigs* _previousConfigs;
    std::unique_ptr<GameConfigs> _configs;
    std::unique_ptr<engine::Scene> _scene;
};

class Checks {
public:
    // Dereferences the road manager, so the caller must have ruled out null.
    Checks(std::string level, RunnerLevel& runnerLevel, const GameConfigs& configs)
        : _level(std::move(level)), _runnerLevel(runnerLevel), _root(runnerLevel.gameObject()),
          _roads(*runnerLevel.roadManager()), _configs(configs) {}

    // Call once: the collected list is moved out.
    std::vector<std::string> Run() {
        CheckEnd();
        for (RunnerLevelObjectTransform* placed : _root.GetComponentsInChildren<RunnerLevelObjectTransform>(true)) {
            CheckPlacement(*placed);
        }
        CheckGateOverlaps();
        CheckMiniGames();
        return std::move(_problems);
    }

private:
    // The inner call fills in the problem and the outer one inserts the result as plain text, so
    // braces in an object's name are never read as placeholders.
    template <typename... Args>
    void Report(const engine::GameObject& object, fmt::format_string<Args...> format, Args&&... args) {
        _problems.push_back(fmt::format("{}: {}: {}", _level, PathOf(object, _root),
                                        fmt::format(format, std::forward<Args>(args)...)));
    }

    void CheckEnd() {
        if (!_roads.PreEndingRoad()) Report(_roads.gameObject(), "no pre-ending road: nothing ends the run on rows of blocks");
        if (!_roads.EndingRoad()) Report(_roads.gameObject(), "no ending area: the level ends where the road stops");
    }

    // The first two checks return early, as the remaining ones assume the object stands on the
    // ordinary road. Those do not return, so one object can be reported more than once.
    void CheckPlacement(const RunnerLevelObjectTransform& placed) {
        const engine::GameObject& object = placed.gameObject();
        const float distance = placed.roadDistance;
        const float total = _roads.TotalRoadLength();
        if (distance > total + kTolerance) {
            Report(object, "road distance {:g} is past the road's end at {:g}", distance, total);
            return;
        }
        // Tests the object's far edge, not its centre: at distance 120 with length 4 it reaches
        // 122, which is reported if the pre-ending road starts at 121. Without such a road there
        // is nothing to compare, and CheckEnd has already reported that.
        if (const RoadBase* preEnding = _roads.PreEndingRoad()) {
            float start = 0.0f;
            float end = 0.0f;
            _roads.GetStartEndDistanceForRoad(preEnding, start, end);
            if (distance + placed.objectLength * 0.5f > start + kTolerance) {
                Report(object, "road distance {:g} is on the pre-ending road, which starts at {:g} and lays out its own rows",
                       distance, start);
                return;
            }
        }
        // Compares widths alone; where the object stands across the road plays no part.
        const float width = _roads.GetRoadPoint(distance, 0.0f).RoadWidth;
        if (placed.objectWidth > width + kTolerance) {
            Report(object, "{:g} wide at road distance {:g}, where the road is {:g} wide: it hangs off the road",
                   placed.objectWidth, distance, width);
        }
        // With a start at 10, an object at 9.995 passes and one at 9.98 is reported.
        if (distance < _configs.MainPlayerStartDistance - kTolerance) {
            Report(object, "unreachable: road distance {:g} is behind the runner's start at {:g}", distance,
                   _configs.MainPlayerStartDistance);
        }
        if (object.GetComponent<MiniGameChipItem>() && !_runnerLevel.GetMiniGameFromDistance(distance)) {
            Report(object, "unreachable: the chip at road distance {:g} is on no stretch that feeds a mini game", distance);
        }
    }

    // Takes each pair once, with the later gate reported and the earlier one named in the message.
    // Gates that are null or have no road placement are left out.
    void CheckGateOverlaps() {
        auto* manager = _runnerLevel.GetManager<MathGateManager>();
        if (!manager) return;
        std::vector<const RunnerLevelObjectTransform*> gates;
        for (const engine::Ref<MathGate>& gate : manager->MathGates()) {
            if (const RunnerLevelObjectTransform* placed = gate ? gate->GetRunnerLevelObjectTransform() : nullptr) {
                gates.push_back(placed);
            }
        }
        for (std::size_t i = 0; i < gates.size(); ++i) {
            for (std::size_t j = i + 1; j < gates.size(); ++j) {
                const RunnerLevelObjectTransform& a = *gates[i];
                const RunnerLevelObjectTransform& b = *gates[j];
                const float along = std::abs(a.roadDistance - b.roadDistance);
                // Lengths are centred on the road distance, so two gates of length 1 at 50 and
                // 50.5 overlap along the road (0.5 is less than 1), while at 50 and 51 they only
                // touch and pass.
                if (along >= (a.objectLength + b.objectLength) * 0.5f) continue;
                const Span sa = AcrossRoad(_roads, a);
                const Span sb = AcrossRoad(_roads, b);
                // Side-by-side gates are normal: spans of -3 to 0 and 0 to 3 share an edge and
                // pass. The tolerance also forgives an overlap of up to 0.01.
                if (sa.right <= sb.left + kTolerance || sb.right <= sa.left + kTolerance) continue;
                Report(b.gameObject(), "overlaps the gate {} (road distances {:g} and {:g})", PathOf(a.gameObject(), _root),
                       a.roadDistance, b.roadDistance);
            }
        }
    }

    // The reverse of the chip test in CheckPlacement: that one finds chips without a mini game,
    // this one mini games without a chip. One chip in range is enough, and in a level with no
    // chips every mini game is reported.
    void CheckMiniGames() {
        const auto chips = _root.GetComponentsInChildren<MiniGameChipItem>(true);
        for (const engine::Ref<MiniGameBase>& ref : _runnerLevel.AllMiniGames()) {
            const MiniGameBase* miniGame = ref.get();
            if (!miniGame) continue;
            const auto feeds = [miniGame](MiniGameChipItem* chip) {
                const RunnerLevelObjectTransform* placed = chip->GetRunnerLevelObjectTransform();
                return placed && miniGame->IsDistanceWithinAffectedRange(placed->roadDistance);
            };
            if (std::none_of(chips.begin(), chips.end(), feeds)) {
                Report(miniGame->gameObject(), "no chips before it: none between road distances {:g} and {:g}",
                       miniGame->AffectedStartDistance(), miniGame->AffectedEndDistance());
            }
        }
    }

    std::string _level;
    RunnerLevel& _runnerLevel;
    const engine::GameObject& _root;
    const RoadManager& _roads;
    const GameConfigs& _configs;
    std::vector<std::string> _problems;
};

}  // namespace

std::vector<std::string> LevelValidator::Validate(const engine::TemplateLibrary& templates, const std::string& levelTemplate,
                                                  const GameConfigs& configs) {
    // Lives until the function returns, so each return below builds its messages while the level
    // still exists, and the previous scene comes back on every way out.
    ScratchScene scratch(configs);
    engine::GameObject* root = templates.Instantiate(levelTemplate, scratch.scene());
    RunnerLevel* level = root ? root->GetComponent<RunnerLevel>() : nullptr;
    if (!level) return {fmt::format("{}: the template has no RunnerLevel on its root", levelTemplate)};
    level->Initialize();
    if (!level->roadManager()) return {fmt::format("{}: {}: no road manager", levelTemplate, root->name())};
    return Checks(levelTemplate, *level, scratch.configs()).Run();
}
