#include "AppOptions.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> PlayHeadless(const std::filesystem::path& saveDir, int levels, bool bot) {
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
    EXPECT_TRUE(BuildMainScene(scene, std::move(main)));
    std::ostringstream out;
    EXPECT_EQ(HeadlessSession(scene, options, out).Run(), 0);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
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
    const nlohmann::json& line = first[0];
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["levelId"], 101);
    EXPECT_EQ(line["result"], "success");
    EXPECT_EQ(line["depth"], -1);
    EXPECT_GT(line["seconds"].get<double>(), 5.0);
    for (const char* key : {"earned", "balance"}) EXPECT_TRUE(line[key].is_number()) << key;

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

}  // namespace
