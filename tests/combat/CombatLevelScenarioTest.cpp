// The real game, headless, on a test level holding one of every obstacle kind: the level sets
// every obstacle up, and the character's gun kills the enemy ahead and breaks the block behind
// it, paying the wallet.

#include "combat/EnemyObstacle.h"
#include "combat/ObstacleManager.h"
#include "combat/ObstacleSpeedBand.h"
#include "combat/RoadBreakableObstacle.h"
#include "game/MainSceneHarness.h"
#include "squad/PetGunController.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using test::MainSceneHarness;

// The last two arguments make nlohmann throw on malformed text and skip comments in the file. A
// file that can't be opened reads as empty text, which is malformed too, so the test stops here
// rather than running on an empty configuration.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, true, true);
}

// Builds one child object of the level as text. std::to_string writes a float with six decimals,
// so 0.8f becomes 0.800000, which is a valid JSON number. The template name is pasted in unescaped
// and must hold no quotes or backslashes; the commas between children are the caller's business.
std::string Placed(const std::string& templateName, float distance, float offset) {
    return R"({"template": ")" + templateName + R"(", "components": [{"type": "RunnerLevelObjectTransform",
        "fields": {"roadDistance": )" + std::to_string(distance) + R"(, "roadOffset": )" + std::to_string(offset) + "}}]}";
}

// The shipped content (the character carries its gun) with a 220-unit straight test level and a
// gun that can win without gates: four volleys a second reaching 20 to 40 units at 30 a second,
// against enemies of 6 health.
std::filesystem::path CombatContent() {
    const std::filesystem::path folder = test::ContentWithTestLevel();
    const std::filesystem::path configsFile = folder / "configs" / "game_configs.json";
    nlohmann::json configs = ReadJson(configsFile);
    // Five keys are replaced, or added if absent; the rest of the configuration keeps the values
    // just read.
    configs["GunMinRangeDistance"] = 20.0;
    configs["GunMaxRangeDistance"] = 40.0;
    configs["ProjectileTravelSpeed"] = 30.0;
    configs["GunMinRateProjectileCount"] = 4.0;
    configs["EnemyHealth"] = 6;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is handed to the game.
    std::ofstream(configsFile) << configs.dump(2);

    // The raw text and the placed obstacles are joined into one string before anything is written.
    // The road runs straight along z from 0 to 220, so a road distance is also a z position.
    // Adding or removing an obstacle changes the count the test below expects.
    std::ofstream(folder / "levels" / "TestLevel.json") << R"({
        "components": [{"type": "RunnerLevel", "fields": {"roadManager": "Roads"}}],
        "children": [
            {"name": "Roads", "components": [{"type": "RoadManager"}], "children": [
                {"name": "Road", "components": [{"type": "GenericSplineRoad", "fields": {"points": [
                    {"position": [0, 0, 0], "width": 6}, {"position": [0, 0, 220], "width": 6}]}}]}]},
            {"name": "Obstacles", "components": [{"type": "ObstacleManager"}], "children": [)" +
                                                            Placed("Enemy", 30, 0) + "," +
                                                            Placed("RoadBlock_Light", 45, 0) + "," +
                                                            Placed("Obstacle_Barrier", 60, 0.8f) + "," +
                                                            Placed("Obstacle_Spinner", 80, -0.6f) + "," +
                                                            Placed("Obstacle_Patrol", 100, 0) + "," +
                                                            Placed("Enemy_Patrol", 120, 0) + "," +
                                                            Placed("SpeedBand_Forward", 140, 0) + "," +
                                                            Placed("SpeedBand_Backward", 160, 0) + "," +
                                                            Placed("RoadBlock_Heavy", 180, 0) + R"(]}
        ]
    })";
    return folder;
}

// Runs one game from menu to play and follows two targets in the order the bullets meet them. The
// ASSERTs guard the pointers used afterwards.
TEST(CombatLevelScenarioTest, TheGunKillsTheEnemyAheadAndBreaksTheBlockAndTheWalletGrows) {
    MainSceneHarness game(CombatContent());
    ASSERT_TRUE(game.built);
    ASSERT_TRUE(game.ReachMenu());

    auto* obstacles = game.scene->FindObjectOfType<ObstacleManager>();
    ASSERT_NE(obstacles, nullptr);
    // One for each Placed call in the level.
    ASSERT_EQ(obstacles->Obstacles().size(), 9u);
    for (const auto& obstacle : obstacles->Obstacles()) EXPECT_TRUE(obstacle->IsInitialized());
    auto* gun = game.scene->FindObjectOfType<PetGunController>();
    ASSERT_NE(gun, nullptr);
    // The search keeps the enemy with the lowest z, whatever order the scene returns them in.
    EnemyObstacle* enemy = nullptr;
    for (EnemyObstacle* candidate : game.scene->FindObjectsOfType<EnemyObstacle>()) {
        if (!enemy || candidate->transform().position().z < enemy->transform().position().z) enemy = candidate;
    }
    ASSERT_NE(enemy, nullptr);
    EXPECT_NEAR(enemy->transform().position().z, 30.0f, 0.01f) << "placed by its road coordinates";
    // The test waits for this object to be gone, so it is watched through a Ref, which can still
    // be asked once its object is destroyed; a raw pointer could not.
    engine::Ref<RoadBreakableObstacle> block(game.scene->FindObjectOfType<RoadBreakableObstacle>());
    ASSERT_TRUE(block.alive());

    PlayerWallet& wallet = *game.Game().MainWallet();
    // Taken before play starts, so that the checks below measure what was earned and not the
    // balance.
    const float before = wallet.CurrencyAmount();
    game.Game().StartGameplay();
    EXPECT_TRUE(game.FramesUntil([&] { return !enemy->IsAlive(); }, 600)) << "the gun kills the enemy ahead";
    EXPECT_LT(gun->transform().position().z, enemy->transform().position().z) << "before the runner reaches it";
    EXPECT_GE(wallet.CurrencyAmount() - before, 10.0f);
    EXPECT_TRUE(game.FramesUntil([&] { return !block.alive(); }, 600)) << "and breaks the block behind it";
    // Counted from the same starting balance as the check above, so the 20 covers the enemy and
    // the block together.
    EXPECT_GE(wallet.CurrencyAmount() - before, 20.0f);
}

}  // namespace
