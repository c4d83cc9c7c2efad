#include "AppOptions.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/MainSceneHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::ordered_json> PlayHeadless(const std::filesystem::path& saveDir, int levels, bool bot,
                                         const std::filesystem::path& contentDir = {}) {
    AppOptions options;
    options.headless = true;
    options.levels = levels;
    options.bot = bot;
    options.saveDir = saveDir.string();
    engine::Random::Seed(options.seed);
    engine::Time::Reset();
    engine::Scene scene;
    MainSceneOptions main;
    main.saveDir = saveDir;
    main.contentDir = contentDir;
    EXPECT_TRUE(BuildMainScene(scene, std::move(main)));
    std::ostringstream out;
    EXPECT_EQ(HeadlessSession(scene, options, out).Run(), 0);
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class HeadlessSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("volleyrun-headless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::filesystem::path _dir;
};

// From the tap in the menu to the completion, through the real loop, and on from the saved
// level in a later run.
TEST_F(HeadlessSessionTest, PlaysALevelToCompletionAndResumesFromTheSave) {
    const auto first = PlayHeadless(_dir, 1, false);
    ASSERT_EQ(first.size(), 1u);
    const nlohmann::ordered_json& line = first[0];
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["levelId"], 101);
    EXPECT_EQ(line["result"], "success");
    EXPECT_EQ(line["depth"], -1);
    EXPECT_GT(line["seconds"].get<double>(), 5.0);
    for (const char* key : {"earned", "balance"}) EXPECT_TRUE(line[key].is_number()) << key;
    // The fields come in the order of the contract, the gate fields right after the time.
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    const std::vector<std::string> leading{"level", "levelId", "result", "depth", "earned", "balance",
                                           "seconds", "gates", "power", "rate", "range"};
    ASSERT_GE(keys.size(), leading.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<long>(leading.size())), leading);

    const auto second = PlayHeadless(_dir, 1, false);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["level"], 2);
}

TEST_F(HeadlessSessionTest, TheSameSeedGivesTheSameLines) {
    const auto a = PlayHeadless(_dir / "a", 2, true);
    const auto b = PlayHeadless(_dir / "b", 2, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 2u);
}

// A test level whose one gate, Power +10, spans the road: the runner cannot miss it.
TEST_F(HeadlessSessionTest, PassingAPowerGateRaisesTheGunsPowerPercent) {
    const std::filesystem::path content = test::ContentWithTestLevel();
    std::ofstream(content / "levels" / "TestLevel.json") << R"({
        "components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
        "children": [
            {"name": "Roads", "components": [{"type": "RoadManager"}], "children": [
                {"name": "Road", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
                    {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 80], "width": 6}]}}]}]},
            {"name": "MathGates", "components": [{"type": "MathGateManager"}], "children": [
                {"name": "Gate", "components": [
                    {"type": "RunnerLevelObjectTransform", "fields": {"roadDistance": 40}},
                    {"type": "MathGate", "fields": {"mathGateSubTemplate": "MathGateSub", "GateWidth": 6,
                        "MathGateDatas": [{"GateType": "PowerMathGateType", "Operation": "Add", "OperationNumber": 10}]}}
                ]}
            ]}
        ]
    })";
    const auto lines = PlayHeadless(_dir, 1, false, content);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["gates"], 1);
    // At least +10 at 20 percent of it (bullets only make the number bigger).
    EXPECT_GE(lines[0]["power"].get<double>(), 2.0);
    EXPECT_EQ(lines[0]["rate"], 0);
    EXPECT_EQ(lines[0]["range"], 0);
}

}  // namespace
