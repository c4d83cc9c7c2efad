// The level checks that need a built level: a small sound level, spoiled one way per case, must
// give exactly the problem of that spoiling, naming the level and the object; every authored
// level passes.

#include "engine/content/JsonLoading.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/LevelData.h"
#include "game/LevelValidator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::filesystem::path Content() { return std::filesystem::path(VR_SOURCE_DIR) / "content"; }

// The transform is the first component, so a case can reach its fields as components[0]. A JSON
// built here replaces a whole child or is appended as a new one.
nlohmann::json Placed(const std::string& templateName, const std::string& name, float distance, float offset = 0.0f) {
    return {{"template", templateName},
            {"name", name},
            {"components",
             {{{"type", "RunnerLevelObjectTransform"}, {"fields", {{"roadDistance", distance}, {"roadOffset", offset}}}}}}};
}

// Two points along z, the first at the origin, so the road's length is exactly the distance
// between them: Straight("Start", 60) adds 60 to the level. Both ends are 6 wide, the width the
// barrier case has to exceed.
nlohmann::json Straight(const std::string& name, float length) {
    return {{"name", name},
            {"components",
             {{{"type", "GenericSplineRoad"},
               {"fields",
                {{"points",
                  {{{"position", {0, 0, 0}}, {"width", 6}}, {{"position", {0, 0, length}}, {"width", 6}}}}}}}}}};
}

// Start 0-60, the mini game 60-96, Finish 96-136, then the pre-ending road and the ending area;
// a gate, an enemy and the chip that feeds the mini game.
nlohmann::json SoundLevel() {
    // The order of the children matters, because the cases below address them by index: 0 roads, 1
    // obstacles, 2 gates, 3 chips. The roads also lie end to end in their listed order, so moving
    // one shifts the distances the cases count on.
    return {{"name", "Small"},
            {"components", {{{"type", "RunnerLevel"}, {"fields", {{"roadManager", "RoadManager"}}}}}},
            {"children",
             {{{"name", "RoadManager"},
               {"components", {{{"type", "RoadManager"}}}},
               {"children",
                {Straight("Start", 60),
                 {{"template", "ChipMiniGameRoad"}, {"name", "ChipMiniGame"}},
                 Straight("Finish", 40),
                 {{"template", "PreEndingRoad"}, {"name", "PreEnding"}},
                 {{"template", "EndingArea"}, {"name", "Ending"}}}}},
              {{"name", "Obstacles"},
               {"components", {{{"type", "ObstacleManager"}}}},
               {"children", {Placed("Enemy", "Enemy", 110)}}},
              {{"name", "MathGates"},
               {"components", {{{"type", "MathGateManager"}}}},
               {"children", {Placed("Gate_Power", "Power", 20)}}},
              {{"name", "MiniGameItems"},
               {"components", {{{"type", "MiniGameItemManager"}}}},
               {"children", {Placed("MiniGameChip_Common", "Chip", 30)}}}}}};
}

// Writes a level given as JSON to a temporary folder and validates it through a real template
// library, together with the shipped templates and configuration, so nested templates such as the
// gates resolve as they do in the content.
class LevelValidatorTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the registry is static because the types need
    // registering just once and the libraries of all tests share it.
    static void SetUpTestSuite() { GameContent::RegisterAllTypes(registry); }

    // The process id keeps test processes running at the same time from writing to, or deleting,
    // one another's folder.
    LevelValidatorTest()
        : configs(GameConfigs::LoadAuthored((Content() / "configs" / "game_configs.json").string())),
          folder(std::filesystem::temp_directory_path() / ("level_validator_" + std::to_string(::getpid()))) {}
    ~LevelValidatorTest() override { std::filesystem::remove_all(folder); }

    // Returns the problems found in the given level. The folder is emptied first and the library
    // is built anew, so nothing of a level validated earlier in the same test can take part.
    std::vector<std::string> Validate(const nlohmann::json& level) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the library reads it. Its name without the extension is the template name passed to the
        // validator and the prefix of the expected problems.
        std::ofstream(folder / "small.json") << level.dump(2);
        engine::TemplateLibrary library(registry);
        library.LoadFolders({Content() / "templates", folder});
        return LevelValidator::Validate(library, "small", *configs);
    }

    static inline engine::TypeRegistry registry;
    std::unique_ptr<GameConfigs> configs;
    std::filesystem::path folder;
};

// One problem per line and an empty string for none, so comparing with "" prints the problems
// themselves when a test fails.
std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n";
    return all;
}

// The baseline for the spoilings: a problem already in the sound level would add itself to their
// results and break their counts.
TEST_F(LevelValidatorTest, TheSoundLevelHasNoProblems) { EXPECT_EQ(Joined(Validate(SoundLevel())), ""); }

TEST_F(LevelValidatorTest, EachSpoilingGivesItsProblemNamingTheLevelAndTheObject) {
    const std::string gates = "/children/2/children";
    const std::string obstacles = "/children/1/children";
    // Within the roads, index 3 is the pre-ending road and 4 the ending area; the last two cases
    // erase those.
    const std::string roads = "/children/0/children";
    struct Case {
        std::string what;
        std::function<void(nlohmann::json&)> spoil;
        // Comparing starts leaves the rest of a message free to change, while the number of
        // problems must match exactly.
        std::vector<std::string> expected;  // each problem's start, in order
    };
    const Case cases[] = {
        {"a gate past the end",
         [&](nlohmann::json& l) { l[nlohmann::json::json_pointer(gates)][0] = Placed("Gate_Power", "Power", 900); },
         {"small: MathGates/Power: road distance 900 is past the road's end"}},
        {"an enemy among the pre-ending rows",
         [&](nlohmann::json& l) { l[nlohmann::json::json_pointer(obstacles)][0] = Placed("Enemy", "Enemy", 150); },
         {"small: Obstacles/Enemy: road distance 150 is on the pre-ending road"}},
        {"a barrier wider than the road",
         [&](nlohmann::json& l) {
             // The assignment yields the element inside the level, so the reference edits the
             // level itself and not the temporary that Placed returned. 7 is one more than the
             // road's width of 6.
             auto& barrier = l[nlohmann::json::json_pointer(obstacles)][0] = Placed("Obstacle_Barrier", "Wall", 40);
             barrier["components"][0]["fields"]["objectWidth"] = 7;
         },
         {"small: Obstacles/Wall: 7 wide at road distance 40, where the road is 6 wide"}},
        {"two gates in one place",
         [&](nlohmann::json& l) {
             // Appended, so the sound gate at 20 stays in place and the new one, 0.4 further on,
             // is the gate reported as overlapping it.
             l[nlohmann::json::json_pointer(gates)].push_back(Placed("Gate_Range", "Range", 20.4f));
         },
         {"small: MathGates/Range: overlaps the gate MathGates/Power"}},
        {"a gate behind the start",
         [&](nlohmann::json& l) { l[nlohmann::json::json_pointer(gates)][0] = Placed("Gate_Power", "Power", 2); },
         {"small: MathGates/Power: unreachable: road distance 2 is behind the runner's start"}},
        {"the only chip after the mini game",
         [&](nlohmann::json& l) {
             // 100 lies on Finish (96-136), behind the mini game. One move gives two problems: the
             // chip feeds nothing, and the mini game is left without chips.
             l["children"][3]["children"][0] = Placed("MiniGameChip_Common", "Chip", 100);
         },
         {"small: MiniGameItems/Chip: unreachable: the chip at road distance 100 is on no stretch that feeds",
          "small: RoadManager/ChipMiniGame: no chips before it"}},
        {"no pre-ending road",
         [&](nlohmann::json& l) { l[nlohmann::json::json_pointer(roads)].erase(3); },
         {"small: RoadManager: no pre-ending road"}},
        {"no ending area",
         [&](nlohmann::json& l) { l[nlohmann::json::json_pointer(roads)].erase(4); },
         {"small: RoadManager: no ending area"}},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so one spoiling never carries over into the next.
        nlohmann::json level = SoundLevel();
        c.spoil(level);
        const std::vector<std::string> problems = Validate(level);
        // A differing count ends the loop before it starts, which keeps the index within both
        // lists.
        bool matches = problems.size() == c.expected.size();
        for (std::size_t i = 0; matches && i < problems.size(); ++i) matches = problems[i].starts_with(c.expected[i]);
        EXPECT_TRUE(matches) << c.what << "\n" << Joined(problems);
    }
}

TEST_F(LevelValidatorTest, GatesSideBySideOrOneBehindTheOtherDoNotOverlap) {
    nlohmann::json level = SoundLevel();
    auto& gates = level["children"][2]["children"];
    // Two half-road gates at one distance, one on each side; a third just clear behind them.
    nlohmann::json left = Placed("Gate_Power", "Left", 20, -1);
    nlohmann::json right = Placed("Gate_Rate", "Right", 20, 1);
    // Goes through pointers so the override lands in left and right themselves; they are copied
    // into the level afterwards.
    for (auto* gate : {&left, &right}) {
        (*gate)["overrides"] = {{{"type", "MathGate"}, {"fields", {{"GateWidth", 3}}}}};
    }
    // 1.5 behind the pair is clear, whereas the 0.4 in the overlap case above is not.
    gates = {left, right, Placed("Gate_Range", "Behind", 21.5f)};
    EXPECT_EQ(Joined(Validate(level)), "");
}

TEST_F(LevelValidatorTest, EveryListedLevelHasNoProblems) {
    // One library serves the whole list, since validating here writes no new files. Levels are
    // looked up by the template name that levels.json gives them.
    engine::TemplateLibrary library(registry);
    library.LoadFolders({Content() / "templates", Content() / "levels"});
    const auto levels = engine::LoadJsonFile<std::vector<LevelData>>(Content() / "configs" / "levels.json");
    for (const LevelData& level : levels) {
        EXPECT_EQ(Joined(LevelValidator::Validate(library, level.LevelTemplate, *configs)), "") << level.LevelTemplate;
    }
}

}  // namespace
