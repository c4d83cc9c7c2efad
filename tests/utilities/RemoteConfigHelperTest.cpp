#include "utilities/RemoteConfigHelper.h"

#include "engine/services/LocalRemoteConfigService.h"
#include "game/GameConfigs.h"
#include "utilities/AudioConfigs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Remote values as a tester would write them into the local remote-configuration file.
class RemoteConfigHelperTest : public ::testing::Test {
protected:
    void Remote(const std::string& json) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto file = std::filesystem::path(VR_BINARY_DIR) / "test_remote_config" / (std::string(test->name()) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        service = std::make_unique<engine::LocalRemoteConfigService>(file);
        RemoteConfigHelper::UseService(service.get());
    }
    ~RemoteConfigHelperTest() override { RemoteConfigHelper::UseService(nullptr); }

    std::unique_ptr<engine::LocalRemoteConfigService> service;
};

TEST_F(RemoteConfigHelperTest, ListsTravelAsUnderscoreJoinedText) {
    struct Case {
        const char* remote;
        std::vector<int> limits;
    };
    const Case cases[] = {
        {R"({"MathGateLimits": "20_ 35 _50"})", {20, 35, 50}},  // white space goes per element
        {R"({})", {20, 30, 40}},                                // no key: the default text parses back
        {R"({"MathGateLimits": ""})", {}},                       // an empty text empties the list
        {R"({"MathGateLimits": "20__50"})", {20, 30, 40}},       // a malformed element keeps the list
        {R"({"MathGateLimits": 25})", {25}},                     // a bare number is a one-element list
    };
    for (const Case& c : cases) {
        Remote(c.remote);
        GameConfigs configs;
        configs.ApplyRemoteConfig();
        EXPECT_EQ(configs.MathGateLimits, c.limits) << c.remote;
        EXPECT_TRUE(configs.IsRemoteConfigApplied);
    }
    GameConfigs configs;
    EXPECT_EQ(configs.FinishBonusMoneyBarMultipliers, (std::vector<float>{3, 2, 1.5f}));
}

TEST_F(RemoteConfigHelperTest, ScalarsBindByNameAndDiscardedFieldsKeepTheirValues) {
    Remote(R"({"StartingMoney": 750, "EnableDebugOptions": "true", "BackgroundDesaturation": 0.5,
               "EnemyHealth": 99, "ScaleMainGun": true, "AutoRemoteConfig": false})");
    GameConfigs configs;
    configs.EnemyHealth = 7;
    configs.ApplyRemoteConfig();
    EXPECT_EQ(configs.StartingMoney, 750);
    EXPECT_TRUE(configs.EnableDebugOptions);
    EXPECT_FLOAT_EQ(configs.BackgroundDesaturation, 0.5f);
    EXPECT_EQ(configs.EnemyHealth, 7);
    EXPECT_FALSE(configs.ScaleMainGun);
    EXPECT_TRUE(configs.AutoRemoteConfig);
}

TEST_F(RemoteConfigHelperTest, NothingIsBoundWithoutAutomaticBindingOrWithoutAService) {
    Remote(R"({"StartingMoney": 750, "MathGateLimits": "1_2"})");
    GameConfigs manual;
    manual.AutoRemoteConfig = false;
    manual.ApplyRemoteConfig();
    EXPECT_EQ(manual.StartingMoney, 0);
    EXPECT_EQ(manual.MathGateLimits, (std::vector<int>{20, 30, 40}));

    RemoteConfigHelper::UseService(nullptr);
    GameConfigs offline;
    offline.ApplyRemoteConfig();
    EXPECT_EQ(offline.StartingMoney, 0);
}

TEST_F(RemoteConfigHelperTest, PrefixedFieldsBindPerInstanceAndPlainOnesForAll) {
    Remote(R"({"ShootVolume": 0.25, "ButtonEnabled": false, "EnableRandomPitch": true, "MinSoundInterval": 0.3})");
    AudioConfigs audio;
    audio.AudioClipDatas.resize(2);
    audio.AudioClipDatas[0].SoundID = SoundID::Shoot;
    audio.AudioClipDatas[1].SoundID = SoundID::Button;
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audio.AudioClipDatas[0], true, "Shoot");
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audio.AudioClipDatas[1], true, "Button");
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audio, true);
    EXPECT_FLOAT_EQ(audio.AudioClipDatas[0].Volume, 0.25f);
    EXPECT_TRUE(audio.AudioClipDatas[0].Enabled);
    EXPECT_FLOAT_EQ(audio.AudioClipDatas[1].Volume, 1.0f);
    EXPECT_FALSE(audio.AudioClipDatas[1].Enabled);
    EXPECT_TRUE(audio.AudioClipDatas[0].EnableRandomPitch);
    EXPECT_TRUE(audio.AudioClipDatas[1].EnableRandomPitch);
    EXPECT_FLOAT_EQ(audio.MinSoundInterval, 0.3f);
}

}  // namespace
