/*
 * Checks that the authored configuration loads, that a partial file changes only the keys it
 * holds, and that a faulty one raises a ContentError naming the file and the field.
 */
#include "game/GameConfigs.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonLoading.h"

#include <gtest/gtest.h>

TEST(GameConfigsTest, AuthoredAssetLoadsStrictlyAndKeepsConstructionDefaults) {
    auto configs = GameConfigs::LoadAuthored(VR_SOURCE_DIR "/content/configs/game_configs.json");
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->ChipMaxValuePerTier.size(), 4u);
    EXPECT_EQ(configs->MathGateLimits, (std::vector<int>{20, 30, 40}));
    EXPECT_FLOAT_EQ(configs->CameraRunnerModeDistance, 12.0f);

    // Keys left out of a file keep the values set on construction.
    GameConfigs partial;
    // The last argument is the name of the source, which the error test below expects to find in
    // the message.
    engine::LoadFromJson(partial, nlohmann::json::parse(R"({"StartingMoney": 50})"), "partial");
    EXPECT_EQ(partial.StartingMoney, 50);
    EXPECT_EQ(partial.EnemyEliminationReward, 10);
    EXPECT_EQ(partial.FinishBonusMoneyBarMultipliers, (std::vector<float>{3, 2, 1.5f}));
}

TEST(GameConfigsTest, UnknownKeyOrWrongTypeNamesTheField) {
    // One object serves all cases, since only the error text is checked and not what was loaded
    // before it.
    GameConfigs c;
    // Indices in a path count from zero, so /MathGateLimits/1 is the "x". The last two cases give
    // only the path and leave the wording open.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"StartingMony": 5})", "/StartingMony: unknown key; did you mean \"StartingMoney\"?"},
        {R"({"StartingMoney": "lots"})", "/StartingMoney"},
        {R"({"MathGateLimits": [1, "x"]})", "/MathGateLimits/1"},
    };
    for (auto [json, expected] : cases) {
        try {
            engine::LoadFromJson(c, nlohmann::json::parse(json), "configs.json");
            // Reached only when the load did not throw. The failure is recorded and the loop goes
            // on with the next case.
            ADD_FAILURE() << json;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("configs.json"), std::string::npos) << e.what();
        }
    }
}
