#include "AppOptions.h"
#include "HeadlessSession.h"
#include "MainSceneBuilder.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/content/JsonLoading.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameContent.h"
#include "game/LevelData.h"
#include "game/MainSceneHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::ordered_json> PlayHeadless(const std::filesystem::path& saveDir, int levels, bool bot,
                                                 AppOptions options = {}, const std::filesystem::path& contentDir = {}) {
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
    main.remoteConfigFile = options.remoteConfigFile;
    main.adOutcomes = {options.adFill, options.adShow};
    main.purchaseOutcome = options.purchase.value_or(engine::LocalStoreService::Outcome::Success);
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

nlohmann::ordered_json NoUpgrades() { return {{"power", 1}, {"rate", 1}, {"range", 1}, {"income", 1}}; }

// From the tap in the menu into the pre-ending rows, through the real loop: the second row is
// too strong for the gun, the runner dies there and the line reports the rows passed. Without
// the bot the bonus is declined and nothing is bought. A later run goes on from the saved level.
TEST_F(HeadlessSessionTest, DiesInTheBlocksReportsTheDepthAndResumesFromTheSave) {
    const auto content = test::ContentWithConfigs({{"PreEndingRoadBreakableHealth", {1, 1000}}});
    const auto first = PlayHeadless(_dir, 1, false, {}, content);
    ASSERT_EQ(first.size(), 1u);
    const nlohmann::ordered_json& line = first[0];
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["levelId"], 101);
    EXPECT_EQ(line["result"], "fail");
    EXPECT_EQ(line["depth"], 1);
    EXPECT_GT(line["seconds"].get<double>(), 5.0);
    for (const char* key : {"earned", "balance"}) EXPECT_TRUE(line[key].is_number()) << key;
    // The fields come in the order of the contract, the gate fields right after the time.
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    const std::vector<std::string> leading{"level", "levelId", "result", "depth", "earned", "balance",
                                           "seconds", "gates", "power", "rate", "range"};
    ASSERT_GE(keys.size(), leading.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<long>(leading.size())), leading);
    // The finish panel's fields come after the level's, right before the ads.
    const auto at = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
    EXPECT_GT(at("bonus"), at("range"));
    EXPECT_EQ(at("upgrades"), at("bonus") + 1);
    EXPECT_LT(at("upgrades"), at("ads"));
    EXPECT_GT(line["earned"].get<double>(), 0.0);
    EXPECT_EQ(line["bonus"], 0);
    EXPECT_EQ(line["upgrades"], NoUpgrades());
    EXPECT_EQ(line["balance"], line["earned"]);

    const auto second = PlayHeadless(_dir, 1, false, {}, content);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["level"], 2);
}

// Rows of one health each: the bot shoots through them, reaches the ending area, watches the
// advertisement for the bonus and buys upgrades until the balance covers none of the gun's.
TEST_F(HeadlessSessionTest, TheBotFinishesTakesTheBonusAndBuysAnUpgrade) {
    const auto content = test::ContentWithConfigs({{"PreEndingRoadBreakableHealth", {1, 1}}});
    const auto lines = PlayHeadless(_dir / "saves", 2, true, {}, content);
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::ordered_json& line = lines[0];
    EXPECT_EQ(line["result"], "success");
    EXPECT_EQ(line["depth"], 2) << "every row of a first level passed";
    EXPECT_GT(line["bonus"].get<double>(), 0.0);
    EXPECT_NE(line["upgrades"], NoUpgrades());
    engine::TypeRegistry registry;
    const GameContent shipped(content, registry);
    const std::pair<const char*, const char*> gunUpgrades[] = {
        {"power", "PowerUpgradeItem"}, {"rate", "RateUpgradeItem"}, {"range", "RangeUpgradeItem"}};
    for (const auto& [field, item] : gunUpgrades) {
        const auto upgrade = shipped.CreateUpgradeItem(item);
        ASSERT_NE(upgrade, nullptr) << item;
        EXPECT_LT(line["balance"].get<double>(), upgrade->PriceValueForLevel(line["upgrades"][field].get<int>()))
            << item << " was still affordable";
    }
    EXPECT_EQ(lines[1]["depth"], 3) << "a level fully finished adds rows";
}

TEST_F(HeadlessSessionTest, TheSameSeedGivesTheSameLines) {
    const auto a = PlayHeadless(_dir / "a", 2, true);
    const auto b = PlayHeadless(_dir / "b", 2, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 2u);
}

// The level that teaches the chip mini game: the bot collects the chips, drags the best cards
// onto the gun's three slots through the card handler and presses play; the level ends with
// those skills in force.
TEST_F(HeadlessSessionTest, TheBotPlaysTheMiniGameAndRunsOnWithTheCardsItPlaced) {
    const auto lines = PlayHeadless(_dir, 1, true, {}, test::ContentStartingAt(105, "level_05"));
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::ordered_json& line = lines[0];
    EXPECT_EQ(line["result"], "success");
    EXPECT_EQ(line["chips"], 6);
    EXPECT_EQ(line["cards"], 3);
    EXPECT_EQ(line["skills"].size(), 3u);
    // Chips and cards come right after the guns and skills.
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    const auto at = std::find(keys.begin(), keys.end(), "guns");
    ASSERT_GE(std::distance(at, keys.end()), 4);
    EXPECT_EQ(std::vector<std::string>(at, at + 4), (std::vector<std::string>{"guns", "skills", "chips", "cards"}));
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
    const auto lines = PlayHeadless(_dir, 1, false, {}, content);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["gates"], 1);
    // At least +10 at 20 percent of it (bullets only make the number bigger).
    EXPECT_GE(lines[0]["power"].get<double>(), 2.0);
    EXPECT_EQ(lines[0]["rate"], 0);
    EXPECT_EQ(lines[0]["range"], 0);
}

}  // namespace

namespace {

std::vector<int> InterstitialsPerLevel(const std::vector<nlohmann::ordered_json>& lines) {
    std::vector<int> shown;
    for (const auto& line : lines) shown.push_back(line["ads"]["interstitial"]);
    return shown;
}

std::vector<std::string> AnalyticsEvents(const std::filesystem::path& saveDir) {
    std::vector<std::string> events;
    std::ifstream in(saveDir / "analytics.jsonl");
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        events.push_back(line.contains("name") ? line["name"].get<std::string>() : line["event"].get<std::string>());
    }
    return events;
}

// The shipped pacing: none on the first level (nor in the first 30 s), then one as each level
// is left; after the bot buys the no-ads product, none. Rewarded ads are switched off remotely:
// a rewarded ad at a level's finish would restart the 30 seconds without interstitials.
TEST_F(HeadlessSessionTest, InterstitialsShowAtThePacedLevelsAndNoneAfterTheNoAdsPurchase) {
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / "remote.json") << R"({"IsRewardedAdsEnabled": false})";
    AppOptions options;
    options.remoteConfigFile = (_dir / "remote.json").string();
    const auto paced = PlayHeadless(_dir / "paced", 4, true, options);
    EXPECT_EQ(InterstitialsPerLevel(paced), (std::vector<int>{0, 1, 1, 1}));
    const auto events = AnalyticsEvents(_dir / "paced");
    EXPECT_EQ(std::count(events.begin(), events.end(), "level_started"), 4);
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitial_started"), 3);

    AppOptions buying = options;
    buying.purchase = engine::LocalStoreService::Outcome::Success;
    const auto bought = PlayHeadless(_dir / "bought", 4, true, buying);
    EXPECT_EQ(InterstitialsPerLevel(bought), (std::vector<int>{0, 1, 0, 0}));
    const auto boughtEvents = AnalyticsEvents(_dir / "bought");
    EXPECT_EQ(std::count(boughtEvents.begin(), boughtEvents.end(), "iap_item_purchased"), 1);
}

// An ad that loads at once and fails every show: the bot tries the bonus a few times, then
// declines it as a player would, and the level loop goes on.
TEST_F(HeadlessSessionTest, TheBotGivesUpABonusWhoseAdKeepsFailing) {
    AppOptions options;
    options.adFill = VantorGames::Marketing::Ads::DummyAdOutcomes::Fill::Ok;
    options.adShow = VantorGames::Marketing::Ads::DummyAdOutcomes::Show::Fail;
    const auto lines = PlayHeadless(_dir, 2, true, options);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["bonus"], 0);
}

TEST_F(HeadlessSessionTest, RemoteValuesChangeTheRun) {
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / "remote.json") << R"({"MainPlayerStartDistance": 40, "InterstitialLevelFrequency": 2,
                                            "IsRewardedAdsEnabled": false})";
    AppOptions remote;
    remote.remoteConfigFile = (_dir / "remote.json").string();
    // Without rewarded ads in both runs, so the finish panel's bonus buys the same upgrades and
    // the runs differ in the start distance alone.
    std::ofstream(_dir / "plain.json") << R"({"IsRewardedAdsEnabled": false})";
    AppOptions plainRemote;
    plainRemote.remoteConfigFile = (_dir / "plain.json").string();
    const auto tuned = PlayHeadless(_dir / "tuned", 4, true, remote);
    const auto plain = PlayHeadless(_dir / "plain", 4, true, plainRemote);
    EXPECT_EQ(InterstitialsPerLevel(tuned), (std::vector<int>{0, 1, 0, 1}));
    ASSERT_EQ(tuned.size(), plain.size());
    // A level that ends differently (the cards rolled, a row more broken and the ending area's
    // show) takes its own time; levels that end alike are shorter from the later start.
    int alike = 0;
    for (std::size_t i = 0; i < tuned.size(); ++i) {
        if (tuned[i]["result"] != plain[i]["result"] || tuned[i]["depth"] != plain[i]["depth"]) continue;
        ++alike;
        EXPECT_LT(tuned[i]["seconds"].get<double>(), plain[i]["seconds"].get<double>()) << i;
    }
    EXPECT_GE(alike, 2);
}

}  // namespace

namespace {

// The popup offers' reports in the analytics log, as (event, offer) pairs.
std::vector<std::pair<std::string, std::string>> OfferReports(const std::filesystem::path& saveDir) {
    std::vector<std::pair<std::string, std::string>> reports;
    std::ifstream in(saveDir / "analytics.jsonl");
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        const std::string name = line.value("name", "");
        if (name.rfind("popup_", 0) != 0) continue;
        const std::string activity = line["parameters"]["text"].value("activity_name", "");
        if (activity.rfind("PopupOffer_", 0) == 0) reports.emplace_back(name, activity);
    }
    return reports;
}

// The offers due at the second level meet the player in its menu: the bot claims what a ready
// rewarded ad pays for, the plain player declines everything; the level loop goes on either way.
TEST_F(HeadlessSessionTest, ThePopupOffersBetweenLevelsAreClaimedByTheBotAndDeclinedWithoutIt) {
    AppOptions options;
    options.adFill = VantorGames::Marketing::Ads::DummyAdOutcomes::Fill::Ok;
    const auto claimed = PlayHeadless(_dir / "bot", 2, true, options);
    ASSERT_EQ(claimed.size(), 2u);
    using Reports = std::vector<std::pair<std::string, std::string>>;
    const Reports botReports = OfferReports(_dir / "bot");
    EXPECT_EQ(std::count(botReports.begin(), botReports.end(),
                         std::pair<std::string, std::string>{"popup_shown", "PopupOffer_PowerIncreasePopupOffer"}),
              1);
    EXPECT_EQ(std::count(botReports.begin(), botReports.end(),
                         std::pair<std::string, std::string>{"popup_shown", "PopupOffer_MathGateLimitOffer"}),
              1);
    // The gate offer opens last and lies on top: it is answered first, with the one ready ad.
    EXPECT_NE(std::find(botReports.begin(), botReports.end(),
                        std::pair<std::string, std::string>{"popup_accepted", "PopupOffer_MathGateLimitOffer"}),
              botReports.end());

    const auto declined = PlayHeadless(_dir / "plain", 2, false, options);
    ASSERT_EQ(declined.size(), 2u);
    const Reports plainReports = OfferReports(_dir / "plain");
    EXPECT_EQ(plainReports, (Reports{{"popup_shown", "PopupOffer_PowerIncreasePopupOffer"},
                                     {"popup_shown", "PopupOffer_MathGateLimitOffer"},
                                     {"popup_rejected", "PopupOffer_MathGateLimitOffer"},
                                     {"popup_rejected", "PopupOffer_PowerIncreasePopupOffer"}}));
}

}  // namespace

// Every authored level in play order from a fresh save: the bot finishes each one, and what it
// earns goes into upgrades that never fall and end well above where they started.
TEST_F(HeadlessSessionTest, TheBotFinishesEveryAuthoredLevelInOrderWithGrowingUpgrades) {
    const auto levels = engine::LoadJsonFile<std::vector<LevelData>>(
        std::filesystem::path(VR_SOURCE_DIR) / "content" / "configs" / "levels.json");
    AppOptions options;
    options.seed = 3;
    const auto lines = PlayHeadless(_dir, static_cast<int>(levels.size()), true, options);
    ASSERT_EQ(lines.size(), levels.size());
    int previousTotal = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::ordered_json& line = lines[i];
        EXPECT_EQ(line["levelId"], levels[i].ID);
        EXPECT_EQ(line["result"], "success") << line.dump();
        const double seconds = line["seconds"].get<double>();
        EXPECT_GE(seconds, 40.0) << line.dump();
        EXPECT_LE(seconds, 90.0) << line.dump();
        int total = 0;
        for (const auto& item : line["upgrades"].items()) total += item.value().get<int>();
        EXPECT_GE(total, previousTotal) << line.dump();
        previousTotal = total;
    }
    EXPECT_GE(previousTotal, 4 + 20) << "the upgrades grew";
}
