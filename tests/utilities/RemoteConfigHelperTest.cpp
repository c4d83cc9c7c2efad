/*
 * Checks how values from a remote JSON file reach the fields of settings objects. A test writes
 * its JSON through the fixture, which builds a local service on that file and hands it to the
 * static RemoteConfigHelper; the settings are then applied and compared with what the JSON or
 * their own defaults say. The helper's current service is shared state, so the fixture clears it
 * when a test ends. Tests that count warnings start their log capture just before the calls they
 * want to count.
 */
#include "utilities/RemoteConfigHelper.h"

#include "engine/reflect/LogCapture.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "game/GameConfigs.h"
#include "marketing/MarketingConfigs.h"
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
    // Can be called repeatedly within a test: the same file is overwritten and a fresh service
    // replaces the previous one. The helper is given a bare pointer, so it must be pointed at the
    // new service before anything is applied again.
    void Remote(const std::string& json) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so tests of this fixture don't overwrite one another's
        // values.
        const auto file = std::filesystem::path(VR_BINARY_DIR) / "test_remote_config" / (std::string(test->name()) + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the service is built on the file.
        std::ofstream(file) << json;
        service = std::make_unique<engine::LocalRemoteConfigService>(file);
        RemoteConfigHelper::UseService(service.get());
    }
    // The body runs before the members are destroyed, so the helper lets go of the service while
    // it still exists.
    ~RemoteConfigHelperTest() override { RemoteConfigHelper::UseService(nullptr); }

    // Owns the service that the helper refers to, and must outlive its use there.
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
        // New for each case, so a list kept after a malformed value is the default and not a
        // leftover from the case before.
        GameConfigs configs;
        configs.ApplyRemoteConfig();
        EXPECT_EQ(configs.MathGateLimits, c.limits) << c.remote;
        // Set even when the list was missing or malformed: it tells that binding ran, not that a
        // value was taken.
        EXPECT_TRUE(configs.IsRemoteConfigApplied);
    }
    // Nothing is applied here, so this list comes from the field's own default, and 1.5 shows that
    // fractions survive the parsing.
    GameConfigs configs;
    EXPECT_EQ(configs.FinishBonusMoneyBarMultipliers, (std::vector<float>{3, 2, 1.5f}));
}

TEST_F(RemoteConfigHelperTest, ScalarsBindByNameAndDiscardedFieldsKeepTheirValues) {
    // Mixes a number, a boolean written as text and a fraction with three keys whose fields are
    // excluded from binding.
    Remote(R"({"StartingMoney": 750, "EnableDebugOptions": "true", "BackgroundDesaturation": 0.5,
               "EnemyHealth": 99, "ScaleMainGun": true, "AutoRemoteConfig": false})");
    GameConfigs configs;
    // Differs from the remote 99, so the check below can tell a kept value from a bound one.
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
    // Switches binding off for this object alone, while the service still offers both values.
    manual.AutoRemoteConfig = false;
    manual.ApplyRemoteConfig();
    EXPECT_EQ(manual.StartingMoney, 0);
    EXPECT_EQ(manual.MathGateLimits, (std::vector<int>{20, 30, 40}));

    // The file with StartingMoney 750 still exists; without a service the field stays at 0.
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
    // The prefix is put before the field name, so "Shoot" and Volume give the key "ShootVolume".
    // The second entry looks for "ButtonVolume", finds none and keeps 1.0.
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audio.AudioClipDatas[0], true, "Shoot");
    RemoteConfigHelper::ApplyRemoteConfigForInstance(audio.AudioClipDatas[1], true, "Button");
    // Without a prefix the keys are the plain field names, such as "MinSoundInterval".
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

namespace {

using engine::LogSeverity;
using engine::testing::LogCapture;

// The JSON gives a value for each setting compared below. A setting renamed on one side shows up
// twice: its field keeps the default, and its key is left over in the count of unread keys, which
// must be 0.
TEST_F(RemoteConfigHelperTest, EveryMarketingSettingIsBoundByItsName) {
    Remote(R"({"IsAllAdsBlocked": true, "IsBannerAdsEnabled": false, "IsInterstitialAdsEnabled": false,
               "InterstitialSafeDuration": 12.5, "InterstitialAutoShowAtLevelFinish": true,
               "InterstitialFirstLevelToDisplay": 4, "InterstitialLevelFrequency": 3, "IsRewardedAdsEnabled": false,
               "IsRewardedAdsBypassed": true, "BannerDummyFakeLoadDuration": 1, "RewardedDummyFakeLoadDuration": 2,
               "EnableRateUsPopup": false, "RateUsPopupRequiredLifetimeLevel": 9, "RateUsPopupRequiredSessionLevel": 3,
               "EnableVerificationForIAP": true, "MarketingManagerLogLevel": 8, "UseDummyAdPlatform": true})");
    VantorGames::Marketing::MarketingConfigs configs;
    // Starts before the values are applied, so a warning about a value that doesn't fit would be
    // counted.
    LogCapture log;
    configs.ApplyRemoteConfig();
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
    EXPECT_EQ(RemoteConfigHelper::WarnUnreadRemoteKeys(), 0);
    EXPECT_TRUE(configs.IsRemoteConfigApplied());
    EXPECT_TRUE(configs.IsAllAdsBlocked);
    EXPECT_FALSE(configs.IsBannerAdsEnabled);
    EXPECT_FALSE(configs.IsInterstitialAdsEnabled);
    EXPECT_FLOAT_EQ(configs.InterstitialSafeDuration, 12.5f);
    EXPECT_TRUE(configs.InterstitialAutoShowAtLevelFinish);
    EXPECT_EQ(configs.InterstitialFirstLevelToDisplay, 4);
    EXPECT_EQ(configs.InterstitialLevelFrequency, 3);
    EXPECT_FALSE(configs.IsRewardedAdsEnabled);
    EXPECT_TRUE(configs.IsRewardedAdsBypassed);
    EXPECT_FLOAT_EQ(configs.BannerDummyFakeLoadDuration, 1.0f);
    EXPECT_FLOAT_EQ(configs.RewardedDummyFakeLoadDuration, 2.0f);
    EXPECT_FALSE(configs.EnableRateUsPopup);
    EXPECT_EQ(configs.RateUsPopupRequiredLifetimeLevel, 9);
    EXPECT_EQ(configs.RateUsPopupRequiredSessionLevel, 3);
    EXPECT_TRUE(configs.EnableVerificationForIAP);
    EXPECT_EQ(configs.MarketingManagerLogLevel, 8);
    EXPECT_TRUE(configs.UseDummyAdPlatform);
}

// Strange remote values keep the field's own value with one warning each, and binding goes on
// to the next field.
TEST_F(RemoteConfigHelperTest, AValueTheFieldCannotTakeKeepsItsValueWithOneWarning) {
    struct Case {
        const char* name;
        const char* remote;
    };
    // Covers wrong types, values out of reach of the field's type, broken list elements and
    // numbers outside a declared range. For example, 1e12 is beyond a 32-bit integer, whose
    // largest value is 2147483647, and 1e300 is beyond a float, which ends near 3.4e38.
    const Case cases[] = {
        {"wrong type", R"({"MainPlayerStartDistance": "far"})"},
        {"huge integer", R"({"StartingMoney": 1e12})"},
        {"huge float", R"({"MainPlayerStartDistance": 1e300})"},
        {"infinity as text", R"({"MainPlayerStartDistance": "inf"})"},
        {"not a number", R"({"MainPlayerStartDistance": "NaN"})"},
        {"blank piece", R"({"MathGateLimits": "20_ _50"})"},
        {"malformed piece", R"({"MathGateLimits": "20_3x_50"})"},
        {"huge piece", R"({"MathGateLimits": "20_99999999999_50"})"},
        {"non-finite piece", R"({"FinishBonusMoneyBarMultipliers": "3_inf_1.5"})"},
        {"outside the declared range", R"({"LevelSkipCountAtRepeat": -3})"},
        {"a runner that never moves", R"({"MainPlayerRunnerForwardSpeed": 0})"},
        {"a speed band that stops the runner", R"({"SpeedBandSlowDownMultiplier": 0})"},
        {"a speed band that turns it back", R"({"SpeedBandSpeedUpMultiplier": -2})"},
        {"guns that heal", R"({"GunMinPowerDamage": -1})"},
        {"null", R"({"EnableDebugOptions": null})"},
    };
    // Never has remote values applied, so it holds the defaults that the refused fields must still
    // show.
    const GameConfigs authored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 1 is just after the opening brace, so {"StartingMoney": 1e12} becomes
        // {"BackgroundDesaturation": 0.25, "StartingMoney": 1e12}. The object must hold a key
        // already, or the added comma would break the JSON.
        Remote(std::string(c.remote).insert(1, R"("BackgroundDesaturation": 0.25, )"));
        GameConfigs configs;
        // New for each case, so the expected count is one and not a running total.
        LogCapture log;
        configs.ApplyRemoteConfig();
        EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
        // The whole set of fields is compared in each case, so a bad value that lands in a
        // neighbouring field is noticed too.
        EXPECT_EQ(configs.MainPlayerStartDistance, authored.MainPlayerStartDistance);
        EXPECT_EQ(configs.StartingMoney, authored.StartingMoney);
        EXPECT_EQ(configs.MathGateLimits, authored.MathGateLimits);
        EXPECT_EQ(configs.FinishBonusMoneyBarMultipliers, authored.FinishBonusMoneyBarMultipliers);
        EXPECT_EQ(configs.LevelSkipCountAtRepeat, authored.LevelSkipCountAtRepeat);
        EXPECT_EQ(configs.EnableDebugOptions, authored.EnableDebugOptions);
        EXPECT_EQ(configs.MainPlayerRunnerForwardSpeed, authored.MainPlayerRunnerForwardSpeed);
        EXPECT_EQ(configs.SpeedBandSlowDownMultiplier, authored.SpeedBandSlowDownMultiplier);
        EXPECT_EQ(configs.SpeedBandSpeedUpMultiplier, authored.SpeedBandSpeedUpMultiplier);
        EXPECT_EQ(configs.GunMinPowerDamage, authored.GunMinPowerDamage);
        // The good value beside the bad one is bound all the same.
        EXPECT_FLOAT_EQ(configs.BackgroundDesaturation, 0.25f);
    }
}

TEST_F(RemoteConfigHelperTest, KeysNoSettingReadsAreNamedWithTheClosestSetting) {
    Remote(R"({"MainPlayerStartDistanse": 9, "StartingMoney": 10})");
    GameConfigs configs;
    // Must come before the unread keys are counted, so that "StartingMoney" has been read by then
    // and one key is left.
    configs.ApplyRemoteConfig();
    // Starts after binding, so the warning counted is the one about the leftover key.
    LogCapture log;
    EXPECT_EQ(RemoteConfigHelper::WarnUnreadRemoteKeys(), 1);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"MainPlayerStartDistanse\""));
    EXPECT_TRUE(log.Contains("did you mean \"MainPlayerStartDistance\"?"));
    EXPECT_EQ(configs.StartingMoney, 10);
}

// Combines the markings a field can carry: marked as a remote parameter, unmarked, and excluded
// while also marked.
struct ManualSettings {
    int Marked = 1;
    int Unmarked = 1;
    bool Discarded = false;
    static void Describe(engine::TypeDescriptor<ManualSettings>& d) {
        d.Field("Marked", &ManualSettings::Marked).RemoteParameter();
        d.Field("Unmarked", &ManualSettings::Unmarked);
        // Carries both markings to show that the exclusion wins, whether binding is automatic or
        // not.
        d.Field("Discarded", &ManualSettings::Discarded).NotBound().RemoteParameter();
    }
};

TEST_F(RemoteConfigHelperTest, WithoutAutomaticBindingOnlyRemoteParametersAreBound) {
    Remote(R"({"Marked": 5, "Unmarked": 5, "Discarded": true})");
    // With false, Marked becomes 5 and Unmarked stays 1; with true, both become 5. Discarded stays
    // false in both rounds.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        ManualSettings settings;
        RemoteConfigHelper::ApplyRemoteConfigForInstance(settings, automatic);
        EXPECT_EQ(settings.Marked, 5);
        EXPECT_EQ(settings.Unmarked, automatic ? 5 : 1);
        EXPECT_FALSE(settings.Discarded);
    }
}

}  // namespace
