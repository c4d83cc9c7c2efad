// The headless line's guns and skills: a level with a shuffle on the road ends with a rerolled
// skill in force and prints it, the same level without one prints none. The shuffle stands in
// for a shuffle gate: it raises the character's shuffle-gate event where the runner passes it.

#include "AppOptions.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "runner/MainPlayerController.h"
#include "runner/RunnerFollowerBase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Raises the shuffle-gate event once the runner has run `roadDistance` units.
class TestShuffleGate : public engine::Component {
public:
    // Default used by the test level, which names the component without fields; 30 lies well
    // inside its 150-unit road, so the event comes with most of the level still to run.
    float roadDistance = 30.0f;
    int gateLevel = 1;

    void Update() override {
        // The distance stays above the threshold on later frames, so without the flag the event
        // would be raised again each frame.
        if (_passed || !GameManager::HasInstance()) return;
        GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
        MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
        // Each pointer is tested before it is used, and a null one just puts the check off to the
        // next frame. A distance of exactly 30 already counts as passed.
        if (!player || !player->runnerFollower() || player->runnerFollower()->ActiveRoadDistance() < roadDistance) return;
        // Set before raising, so the gate is already spent while the listeners run.
        _passed = true;
        player->OnEnteredShuffleGate.Raise(gateLevel);
    }

    static void Describe(engine::TypeDescriptor<TestShuffleGate>& d) {
        d.Field("roadDistance", &TestShuffleGate::roadDistance);
        d.Field("gateLevel", &TestShuffleGate::gateLevel);
    }

private:
    bool _passed = false;
};

class HeadlessSkillsTest : public ::testing::Test {
protected:
    HeadlessSkillsTest() {
        // The level JSON refers to the component by this string, so the type must be registered
        // before a scene is built from it.
        engine::TypeRegistry::Shared().Register<TestShuffleGate, engine::Component>("TestShuffleGate");
        _dir = std::filesystem::temp_directory_path() /
               ("volleyrun-headless-skills-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name is the same on each run of a test, so leftovers of an interrupted run
        // are cleared first.
        std::filesystem::remove_all(_dir);
    }
    ~HeadlessSkillsTest() override { std::filesystem::remove_all(_dir); }

    // The shipped content with one straight 150-unit level, with or without the shuffle.
    std::filesystem::path Content(bool withShuffle) const {
        const std::filesystem::path source = std::filesystem::path(VR_SOURCE_DIR) / "content";
        const std::filesystem::path folder = _dir / (withShuffle ? "with" : "without");
        std::filesystem::create_directories(folder / "levels");
        for (const char* part : {"configs", "templates", "ui", "scenes"}) {
            std::filesystem::copy(source / part, folder / part, std::filesystem::copy_options::recursive);
        }
        // Written after the copy: it replaces the shipped level list, while a file already there
        // would make the copy throw. The temporary stream closes at the end of the statement, so
        // the content is on disk on return.
        std::ofstream(folder / "configs" / "levels.json") << R"([{"ID": 9, "LevelTemplate": "SkillsLevel"}])";
        // The leading comma makes this a second child after "Roads"; the empty string leaves a
        // valid one-child array.
        const std::string shuffle =
            withShuffle ? R"(, {"name": "Shuffle", "components": [{"type": "TestShuffleGate"}]})" : "";
        // The raw text leaves the outer "children" array open, and the final "]}" closes it after
        // the optional shuffle.
        std::ofstream(folder / "levels" / "SkillsLevel.json") << R"({
            "components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
            "children": [{"name": "Roads", "components": [{"type": "RoadManager"}], "children": [
                {"name": "Road", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
                    {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 150], "width": 6}]}}]}]})" +
                                                                  shuffle + "]}";
        return folder;
    }

    // The level's line as printed.
    std::string PlayOneLevel(bool withShuffle) {
        AppOptions options;
        options.headless = true;
        options.levels = 1;
        // Separate save folders keep the first run's progress out of the second.
        options.saveDir = (_dir / (withShuffle ? "save_with" : "save_without")).string();
        // The random generator and clock outlive a scene, so both are reset to give the two runs
        // the same start.
        engine::Random::Seed(options.seed);
        engine::Time::Reset();
        engine::Scene scene;
        MainSceneOptions main;
        main.saveDir = options.saveDir;
        main.contentDir = Content(withShuffle);
        EXPECT_TRUE(BuildMainScene(scene, std::move(main)));
        std::ostringstream out;
        EXPECT_EQ(HeadlessSession(scene, options, out).Run(), 0);
        return out.str();
    }

    std::filesystem::path _dir;
};

TEST_F(HeadlessSkillsTest, AShuffleOnTheRoadChangesTheSkillsTheLinePrints) {
    const nlohmann::json without = nlohmann::json::parse(PlayOneLevel(false));
    // The raw text is kept because nlohmann::json sorts its keys, so the printed field order shows
    // only in the string.
    const std::string line = PlayOneLevel(true);
    const nlohmann::json with = nlohmann::json::parse(line);
    EXPECT_EQ(without["guns"], 1);
    EXPECT_EQ(without["skills"], nlohmann::json::array());
    ASSERT_TRUE(with["skills"].is_array());
    EXPECT_EQ(with["skills"].size(), 2u) << "a levelled-up shuffle fills the two lowest slots: " << with.dump();
    EXPECT_NE(with["skills"], without["skills"]);
    EXPECT_GE(with["guns"].get<int>(), 1);
    EXPECT_LT(line.find("\"seconds\""), line.find("\"guns\"")) << "added after the earlier fields: " << line;
    EXPECT_LT(line.find("\"guns\""), line.find("\"skills\""));
}

}  // namespace
