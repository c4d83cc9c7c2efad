// Whole gates: building and placing the panels, which panel a position takes, passing (by the
// character too), bullets striking a panel, sliding, and the content faults a gate can have.

#include "GatesTestScene.h"

#include "combat/Projectile.h"
#include "combat/ProjectileThrowerStats.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/LogCapture.h"
#include "engine/render/MeshRenderer.h"
#include "gates/MathGateSubLayered.h"
#include "runner/MainPlayerController.h"
#include "runner/RunnerFollowerSampleController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using gates_test::GatesTest;
using gates_test::Op;
using gates_test::Panel;

// Exercises whole gates in a level: building and placing panels, choosing the one at a position,
// applying it and using the gate up, bullets, sliding and faulty content. Most tests build a gate
// through MakeGate, which initialises the level around it; a gate added after that has to be
// built, and where needed initialised, by hand. A value passes through the panel at a position,
// and taking a visible panel that has an effect uses up the entire gate, so the order of passes
// within a test matters. The last tests load templates from disk, first spoiled ones that must be
// refused, then the authored levels.
TEST_F(GatesTest, TheManagerBuildsPlacesAndSetsUpItsGates) {
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 5), Panel("RateMathGateType", Op::Add, 5),
                               Panel("RangeMathGateType", Op::Add, 5)});
    ASSERT_EQ(manager->MathGates().size(), 1u);
    // Three panels of 4 make 12, and the row is centred on the gate: the first centre is -12 / 2 +
    // 4 / 2 = -4, and each next one is 4 further.
    EXPECT_FLOAT_EQ(gate.TotalWidth(), 12);
    ASSERT_EQ(gate.MathGateSubs().size(), 3u);
    const float centres[] = {-4, 0, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(PanelOf(gate, i).transform().localPosition().x, centres[i]);
        EXPECT_FLOAT_EQ(PanelOf(gate, i).gateWidth, 4);
    }
    EXPECT_TRUE(gate.IsInitialized());
    EXPECT_EQ(gate.gameObject().layer(), TagsAndLayers::MathGateLayerIndex());
    ASSERT_NE(gate.BoxTrigger(), nullptr);
    EXPECT_TRUE(gate.BoxTrigger()->isTrigger());
    // One thin box spans all the panels. Its centre is at half its height of 4, so it stands on
    // the road instead of reaching below it.
    EXPECT_EQ(gate.BoxTrigger()->size(), glm::vec3(12, 4, 0.1f));
    EXPECT_EQ(gate.BoxTrigger()->center(), glm::vec3(0, 2, 0));
    // The road transform is told the gate's full width, not the width of one panel.
    EXPECT_FLOAT_EQ(gate.GetRunnerLevelObjectTransform()->objectWidth, 12);
    EXPECT_NEAR(gate.transform().position().z, 50.0f, 1e-4);

    // Building again with fewer entries destroys the surplus panels, first ones first.
    MathGateSub* last = &PanelOf(gate, 2);
    gate.MathGateDatas.resize(1);
    gate.BuildMathGateSubs();
    ASSERT_EQ(gate.MathGateSubs().size(), 1u);
    EXPECT_EQ(&PanelOf(gate, 0), last);
}

TEST_F(GatesTest, APositionTakesThePanelItIsIn) {
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 5), Panel("RateMathGateType", Op::Add, 5),
                               Panel("RangeMathGateType", Op::Add, 5)});
    struct Case {
        float x;
        std::size_t panel;
    };
    // The borders lie at -2 and 2, so -1.99 is just inside the middle panel. Positions far off
    // either side take the outermost panel instead of none.
    for (const Case c : {Case{-3, 0}, Case{0, 1}, Case{5, 2}, Case{-40, 0}, Case{40, 2}, Case{-1.99f, 1}}) {
        // The lookup expects a world position, so the local x is transformed by the gate first.
        EXPECT_EQ(gate.GetMathGateSubForPosition(gate.transform().TransformPoint({c.x, 1, 0})), &PanelOf(gate, c.panel))
            << c.x;
    }
    MathGate& single = AddGate({Panel("PowerMathGateType", Op::Add, 5)}, 80.0f);
    single.BuildMathGateSubs();
    // With a single panel the position does not matter: even x = 100 gives that panel.
    EXPECT_EQ(single.GetMathGateSubForPosition({100, 0, 0}), &PanelOf(single));
}

TEST_F(GatesTest, PassingAVisiblePanelUsesTheWholeGateUp) {
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 0), Panel("RateMathGateType", Op::Add, 5, true)}, 3.0f);
    // The hidden panel lets the value through and leaves the gate standing.
    EXPECT_FLOAT_EQ(gate.ApplyOperationForMathGateSub(PanelOf(gate, 1), 40, true), 40);
    EXPECT_FALSE(gate.IsUsedUp());
    // +0 changes nothing, but the gate is used up all the same.
    EXPECT_FLOAT_EQ(gate.ApplyOperationForMathGateSub(PanelOf(gate, 0), 40, true), 40);
    EXPECT_TRUE(gate.IsUsedUp());
    // With its trigger off, the gate can no longer be entered.
    EXPECT_FALSE(gate.BoxTrigger()->enabled());
    EXPECT_FALSE(PanelOf(gate, 0).spriteRenderer->enabled());
    EXPECT_FALSE(PanelOf(gate, 0).titleLayout->activeSelf());
    // The manager's count goes up once for the gate, not once for each panel that was tried.
    EXPECT_EQ(manager->UsedUpGateCount(), 1);
    // Another gate's panel is not this gate's to apply.
    MathGate& other = AddGate({Panel("PowerMathGateType", Op::Add, 5)}, 80.0f);
    other.BuildMathGateSubs();
    EXPECT_FLOAT_EQ(gate.ApplyOperationForMathGateSub(PanelOf(other), 40, true), 40);
    // The used-up gate sinks out of the camera's way.
    Step(60);
    // Dropping by more than the trigger's height takes the panel fully below the road.
    EXPECT_LT(PanelOf(gate, 0).transform().localPosition().y, -MathGate::TriggerHeight);
}

TEST_F(GatesTest, ABulletGrowsThePanelItStrikesAndIsWornByIt) {
    configs.EnableMathGateLimit = false;
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 5), Panel("RateMathGateType", Op::Substract, 5)}, 3.0f);
    // Brings the physics world up to date with where the level has just placed the gate, before a
    // bullet is sent at it.
    scene.GetSystem<engine::PhysicsWorld>()->SyncTransforms();
    engine::GameObject& object = scene.CreateGameObject("Bullet");
    // Two panels of 3 have their centres at -1.5 and 1.5, so this starts the bullet 3 in front of
    // the middle of the second panel.
    object.transform().SetPosition(gate.transform().TransformPoint({1.5f, 1.0f, -3.0f}));
    auto& bullet = object.AddComponent<Projectile>();
    bullet.Initialize();
    bullet.Prepare(3.0f, 30.0f, gate.transform().forward(), 100.0f);
    Step(20);
    // The bullet's 3 works against the subtraction, 5 - 3 = 2, and the panel beside it keeps its
    // 5.
    EXPECT_FLOAT_EQ(PanelOf(gate, 1).OperationNumber, 2);
    EXPECT_EQ(PanelOf(gate, 1).Operation, Op::Substract);
    EXPECT_FLOAT_EQ(PanelOf(gate, 0).OperationNumber, 5);
    // Either end is accepted for the spent bullet, being destroyed or being switched off.
    EXPECT_TRUE(object.IsDestroying() || !object.activeInHierarchy());
}

TEST_F(GatesTest, ASlidingGateGoesToTheFarthestOffsetsItFitsAt) {
    // The starting offset of 0.2 puts the gate right of the middle, which decides the side it
    // slides to first.
    MathGate& gate = AddGate({Panel("RangeMathGateType", Op::Add, 10)}, 50.0f, 2.0f, "MathGateSub", 0.2f);
    // The movement is set before the level initialises, so that the gate is set up as a moving
    // one.
    gate.IsMoving = true;
    gate.moveSpeed = 2.0f;
    level.level->Initialize();
    const RoadManager& roads = *level.roads;
    // b = 2 / 6: the gate fits between offsets -2/3 and 2/3, the right one (its own side) first.
    const glm::vec3 home = gate.transform().position();
    // On a road 6 wide, an offset of 2/3 puts the centre 2 from the middle; half the gate's width
    // of 2 then brings its edge to 3, the road's edge.
    const glm::vec3 right = roads.GetRoadPoint(50.0f, 2.0f / 3.0f).Position;
    const glm::vec3 left = roads.GetRoadPoint(50.0f, -2.0f / 3.0f).Position;
    float rightmost = home.x;
    float leftmost = home.x;
    // Six seconds give the gate time to reach both ends; the extremes are collected on the way,
    // since its place at the end says little.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        rightmost = std::max(rightmost, gate.transform().position().x);
        leftmost = std::min(leftmost, gate.transform().position().x);
        // An early look at the direction, which the extremes alone could not tell.
        if (frame == 30) {
            EXPECT_GT(gate.transform().position().x, home.x);
        }
    }
    EXPECT_NEAR(rightmost, right.x, 0.05f);
    EXPECT_NEAR(leftmost, left.x, 0.05f);
}

TEST_F(GatesTest, TheCharacterTakesThePanelUnderItAndItsStatChanges) {
    configs.EnableMathGateLimit = false;
    configs.MathGatePowerEffectMultiplier = 20;
    MathGate& gate = MakeGate({Panel("PowerMathGateType", Op::Add, 10), Panel("GenericMathGateType", Op::Add, 10),
                               Panel("ShuffleGateType", Op::Add, 0)},
                              2.0f);
    engine::GameObject* object = runner_test::RunnerTemplates().Instantiate("MainPlayer", scene);
    ASSERT_NE(object, nullptr);
    auto& player = *object->GetComponent<MainPlayerController>();
    player.Initialize(level.level);
    Step(2);  // the gun arms itself
    ProjectileThrowerStats* stats = player.GunStats();
    ASSERT_NE(stats, nullptr);
    // Brings the power to 100 so that the gate's effect can be read as plain percent.
    stats->Power.ModifyPercent(100);
    std::vector<int> shuffles;
    player.OnEnteredShuffleGate.Subscribe([&](int shuffleLevel) { shuffles.push_back(shuffleLevel); });

    // A generic panel does nothing and leaves the gate standing.
    player.transform().SetPosition(gate.transform().TransformPoint({0, 0, 0}));
    player.MathGateHit(gate);
    EXPECT_FALSE(gate.IsUsedUp());
    EXPECT_FLOAT_EQ(stats->Power.FinalPercent(), 100);
    // Power +10 at 100 makes 102.
    player.transform().SetPosition(gate.transform().TransformPoint({-2, 0, 0}));
    player.MathGateHit(gate);
    // 20 percent of 10 is 2, hence 102.
    EXPECT_FLOAT_EQ(stats->Power.FinalPercent(), 102);
    EXPECT_TRUE(gate.IsUsedUp());
    EXPECT_TRUE(shuffles.empty());

    MathGate& shuffleGate = AddGate({Panel("ShuffleGateType", Op::Add, 0)}, 80.0f, 6.0f);
    // The level is already initialised, so this later gate is built and set up by hand.
    shuffleGate.BuildMathGateSubs();
    shuffleGate.Initialize();
    player.transform().SetPosition(shuffleGate.transform().position());
    player.MathGateHit(shuffleGate);
    // The event fires once and carries the gate's level, which is 0 because no bullet has filled
    // its bar.
    EXPECT_EQ(shuffles, std::vector<int>{0});
    EXPECT_TRUE(shuffleGate.IsUsedUp());
}

TEST_F(GatesTest, TheSampleFollowerTakesThePanelAtItsPositionHiddenOrNot) {
    MathGate& gate = MakeGate({Panel("", Op::Add, 4, true)}, 6.0f);
    engine::GameObject& runner = scene.CreateGameObject("Sample");
    auto& sample = runner.AddComponent<RunnerFollowerSampleController>();
    runner.transform().SetPosition(gate.transform().position());
    // The trigger callback is called directly with the gate's box, so the result does not depend
    // on a physics step.
    sample.OnTriggerEnter(*gate.BoxTrigger());
    EXPECT_EQ(sample.TestValue(), 5);
    // A hidden panel passed through the gate's own call left its gate standing; the sample
    // follower takes it and uses the gate up.
    EXPECT_TRUE(gate.IsUsedUp());
}

// Content faults name the file and the JSON path.
TEST(MathGateContentTest, AnUnknownGateTypeOrMissingDataIsAContentError) {
    // Loads the content first so that the gate types are registered; otherwise even correct type
    // names would be refused.
    gates_test::Content();
    // The process id keeps test programs running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gates_strict_" + std::to_string(::getpid()));
    struct Case {
        std::string spoiled;  // a whole template
        std::string reported;
    };
    auto gate = [](const std::string& fields) {
        return R"({"components": [{"type": "MathGate", "fields": )" + fields + "}]}";
    };
    // The faults are a misspelt type, a real class that is no gate type, a missing list, an
    // unknown operation and a negative number. The last case puts its fault in an override, so its
    // path starts at the overrides and not at the components.
    const Case cases[] = {
        {gate(R"({"mathGateSubTemplate": "MathGateSub", "MathGateDatas": [{"GateType": "PowrMathGateType"}]})"),
         "/components/0/fields/MathGateDatas/0/GateType: \"PowrMathGateType\" names no MathGateTypeBase class"},
        {gate(R"({"mathGateSubTemplate": "MathGateSub", "MathGateDatas": [{"GateType": "MathGateSub"}]})"),
         "/components/0/fields/MathGateDatas/0/GateType"},
        {gate(R"({"mathGateSubTemplate": "MathGateSub"})"), "/components/0/fields/MathGateDatas: missing required value"},
        {gate(R"({"mathGateSubTemplate": "MathGateSub", "MathGateDatas": [{"Operation": "Power"}]})"),
         "/components/0/fields/MathGateDatas/0/Operation"},
        {gate(R"({"mathGateSubTemplate": "MathGateSub", "MathGateDatas": [{"OperationNumber": -3}]})"),
         "/components/0/fields/MathGateDatas/0/OperationNumber"},
        // A level changing a gate template's panels is checked the same way.
        {R"({"template": "Gate_Power", "overrides": [{"type": "MathGate", "fields": {"MathGateDatas": [
             {"GateType": "Power"}]}}]})",
         "/overrides/0/fields/MathGateDatas/0/GateType: \"Power\" names no MathGateTypeBase class"},
    };
    for (const Case& c : cases) {
        // The folder is emptied for each case, so that an error can only come from the current
        // template.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the library reads it.
        std::ofstream(folder / "spoiled.json") << c.spoiled;
        engine::TemplateLibrary library(engine::TypeRegistry::Shared());
        try {
            // The authored templates are loaded as well, because the spoiled ones refer to them by
            // name.
            library.LoadFolders({runner_test::ContentFolder() / "templates", folder});
            // Reaching this line means the fault went unnoticed, which must fail the test.
            ADD_FAILURE() << c.spoiled << " loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("spoiled.json: " + c.reported), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(GatesTest, AGateWithoutPanelsIsReportedAndStandsEmpty) {
    // The capture starts before the gate is made, because the report comes from the setup itself.
    engine::testing::LogCapture log;
    MathGate& gate = MakeGate({});
    EXPECT_TRUE(log.Contains("has no MathGateDatas"));
    EXPECT_TRUE(gate.MathGateSubs().empty());
    EXPECT_EQ(gate.BoxTrigger(), nullptr);
    // Asking an empty gate for a panel gives null, so a caller has to check the result.
    EXPECT_EQ(gate.GetMathGateSubForPosition({0, 0, 0}), nullptr);
}

TEST_F(GatesTest, APanelNamingNoGateTypeHasNoneAndSaysSo) {
    engine::testing::LogCapture log;
    MathGate& gate = MakeGate({Panel("NoSuchGateType", Op::Add, 5)});
    EXPECT_EQ(PanelOf(gate).mathGateType(), nullptr);
    EXPECT_TRUE(log.Contains("names no gate type"));
    // Without a type nothing scales the number, so the full 5 is added to 7. In a template the
    // same mistake is refused at loading; here it is only logged.
    EXPECT_FLOAT_EQ(PanelOf(gate).ApplyOperation(7), 12);
}

// Every authored level and gate template loads, and each level's gates are built and set up.
// The first levels teach steering and shooting before any gate, so a level may have none; from
// the gates' own lesson (the third) on every level has some.
TEST_F(GatesTest, TheAuthoredLevelsCarryGatesOfEveryKind) {
    // Gathered over all the levels and checked at the end, since a single level need not show
    // every kind.
    std::set<std::string> kinds;
    int levelsWithGates = 0;
    for (const std::string& name : runner_test::AuthoredLevelNames()) {
        engine::GameObject* object = gates_test::Content().Templates().Instantiate(name, scene);
        ASSERT_NE(object, nullptr) << name;
        auto* authored = object->GetComponent<RunnerLevel>();
        authored->Initialize();
        auto* gates = authored->GetManager<MathGateManager>();
        ASSERT_NE(gates, nullptr) << name;
        if (!gates->MathGates().empty()) ++levelsWithGates;
        // Plain string order works as level order here as long as the level numbers are padded
        // with zeros.
        if (name >= "level_03") {
            EXPECT_FALSE(gates->MathGates().empty()) << name;
        }
        for (const auto& gate : gates->MathGates()) {
            EXPECT_TRUE(gate->IsInitialized());
            // Every authored entry must have become a panel, with none dropped or left over.
            EXPECT_EQ(gate->MathGateSubs().size(), gate->MathGateDatas.size());
            if (gate->IsMoving) kinds.insert("sliding");
            if (gate->MathGateSubs().size() > 1) kinds.insert("multi");
            for (const auto& panel : gate->MathGateSubs()) {
                // Fatal, because an authored panel without a type is broken content; the message
                // names the level and the gate.
                ASSERT_NE(panel->mathGateType(), nullptr) << name << " " << gate->gameObject().name();
                kinds.insert(panel->GateType);
                if (panel->IsHidden) kinds.insert("hidden");
                if (dynamic_cast<MathGateSubLayered*>(panel.get())) kinds.insert("layered");
                if (!MathGateSub::IsPositiveOperation(panel->Operation)) kinds.insert("negative");
                if (panel->Operation == Op::Multiply || panel->Operation == Op::Divide) kinds.insert("times");
            }
        }
        // Each level is removed at once, so that the next one is set up without the previous one's
        // objects around it.
        scene.DestroyImmediate(*object);
    }
    EXPECT_GE(levelsWithGates, 18);
    for (const char* kind : {"PowerMathGateType", "RateMathGateType", "RangeMathGateType", "ShuffleGateType", "sliding",
                             "multi", "hidden", "layered", "negative", "times"}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
}

}  // namespace
