/*
 * Checks a single upgrade item without a controller or wallet: its price and effect curve, its
 * stored level, its events, its remote tables and its copies. An item keeps its tables in its own
 * fields but reads its level from PlayerPrefs under its class name, so two objects of one class
 * share a level. The fixture therefore installs an in-memory store before each test and removes it
 * afterwards. Tests that need remote values write a JSON file and install a service that reads it.
 */
#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RateUpgradeItem.h"

#include "engine/services/DebugOptionsService.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "utilities/RemoteConfigHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Owns the store and the remote service that the static helpers point at, so both live as long as
// the test.
class UpgradeItemTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseStore(&store); }
    // Runs before the fixture's members are destroyed, so the static helpers let go of the store
    // and the service while both still exist.
    void TearDown() override {
        engine::PlayerPrefs::UseStore(nullptr);
        RemoteConfigHelper::UseService(nullptr);
    }

    // Builds an item from the two tables alone. Its level is not set here: it comes from the
    // store, so what a test stored earlier shows in a new item.
    static PowerUpgradeItem Item(std::vector<int> prices, std::vector<float> effects) {
        PowerUpgradeItem item;
        item.Prices = std::move(prices);
        item.Effects = std::move(effects);
        return item;
    }

    // Installs remote values for the rest of the test. The file is written and closed before the
    // service is created on it, and it is named after the test so that tests do not overwrite each
    // other's values.
    void Remote(const std::string& json) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto file = std::filesystem::path(VR_BINARY_DIR) / "test_remote_config" / (std::string(test->name()) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        _remote = std::make_unique<engine::LocalRemoteConfigService>(file);
        RemoteConfigHelper::UseService(_remote.get());
    }

    engine::MemoryStore store;

private:
    // Keeps the service alive, since RemoteConfigHelper is given only a raw pointer.
    std::unique_ptr<engine::LocalRemoteConfigService> _remote;
};

TEST_F(UpgradeItemTest, WithNoStoredLevelAnItemStandsAtLevelOneWithItsFirstEntries) {
    const PowerUpgradeItem item = Item({100, 150}, {0, 10});
    EXPECT_EQ(item.ReadableLevelIndex(), 1);
    EXPECT_EQ(item.LinearLevel(), 0);
    EXPECT_EQ(item.Price(), 100);
    EXPECT_EQ(item.Effect(), 0.0f);
    EXPECT_FALSE(item.IsAtMaxLevel()) << "no item has a maximum";
    // Reading the level must not write a default back to the store.
    EXPECT_FALSE(store.HasKey("PowerUpgradeItem"));
}

// Past the table, each level adds the difference between the last two entries. For prices {100,
// 150} the step is 50, so level 5 costs 150 + 3 * 50 = 300 and level 11 costs 150 + 9 * 50 = 600.
TEST_F(UpgradeItemTest, PricesAndEffectsGrowByTheirLastStepPastTheTable) {
    struct Case {
        int level;
        int price;
        float effect;
    };
    const Case cases[] = {{1, 100, 0}, {2, 150, 10}, {3, 200, 20}, {5, 300, 40}, {6, 350, 50}, {11, 600, 100}};
    const PowerUpgradeItem item = Item({100, 150}, {0, 10});
    for (const Case& c : cases) {
        EXPECT_EQ(item.PriceValueForLevel(c.level), c.price) << "level " << c.level;
        EXPECT_FLOAT_EQ(item.EffectValueForLevel(c.level), c.effect) << "level " << c.level;
    }
    // A longer table gives its own entries, then continues with its last step.
    const PowerUpgradeItem longer = Item({10, 20, 50}, {1, 1.1f, 1.5f});
    EXPECT_EQ(longer.PriceValueForLevel(3), 50);
    // The last step of {10, 20, 50} is 30 and not the first step of 10: level 5 costs 50 + 2 * 30
    // = 110.
    EXPECT_EQ(longer.PriceValueForLevel(5), 110);
    EXPECT_FLOAT_EQ(longer.EffectValueForLevel(4), 1.9f);
}

// The store holds the readable level, which starts at 1, so two upgrades leave 3. Listeners
// receive the item itself and the level just reached, hence 2 and then 3.
TEST_F(UpgradeItemTest, TheLevelLivesInTheStoreUnderTheClassName) {
    PowerUpgradeItem power = Item({100, 150}, {0, 10});
    std::vector<int> heard;
    power.OnUpgraded.Subscribe([&](UpgradeItemBase& item, int level) {
        EXPECT_EQ(&item, &power);
        heard.push_back(level);
    });
    power.ApplyUpgradeOneLevel();
    power.ApplyUpgradeOneLevel();
    EXPECT_EQ(store.GetInt("PowerUpgradeItem", 0), 3);
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
    EXPECT_EQ(Item({100, 150}, {0, 10}).ReadableLevelIndex(), 3) << "a fresh copy reads the same level";
    EXPECT_EQ(RateUpgradeItem().ReadableLevelIndex(), 1) << "each class has its own key";

    int resets = 0;
    power.OnReset.Subscribe([&](UpgradeItemBase&) { ++resets; });
    power.ResetSaveData();
    EXPECT_EQ(power.ReadableLevelIndex(), 1);
    EXPECT_EQ(resets, 1);
}

TEST_F(UpgradeItemTest, ABrokenStoredLevelReadsAsTheFirstLevel) {
    // Zero and negative levels would index before the start of the tables, so both must read as
    // level one.
    for (int stored : {0, -4}) {
        store.SetInt("PowerUpgradeItem", stored);
        const PowerUpgradeItem item = Item({100, 150}, {0, 10});
        EXPECT_EQ(item.ReadableLevelIndex(), 1) << stored;
        EXPECT_EQ(item.Price(), 100) << stored;
    }
}

TEST_F(UpgradeItemTest, TheDebugDowngradeNeedsTheVisiblePanelAndStopsAtLevelOne) {
    PowerUpgradeItem item = Item({100, 150}, {0, 10});
    item.SetReadableLevelIndex(2);
    engine::DebugOptionsService debug;
    debug.MakeActive();
    // The service is active here but has not been initialised or shown, and the downgrade must
    // leave the level alone.
    item.DebugApplyDowngradeOneLevel();
    EXPECT_EQ(item.ReadableLevelIndex(), 2) << "the panel is hidden";

    debug.Initialize();
    debug.Show();
    std::vector<int> heard;
    item.OnUpgraded.Subscribe([&](UpgradeItemBase&, int level) { heard.push_back(level); });
    item.DebugApplyDowngradeOneLevel();
    item.DebugApplyDowngradeOneLevel();
    EXPECT_EQ(item.ReadableLevelIndex(), 1);
    // The second call finds the item at level one already. The level stays there, yet listeners
    // are still told, so 1 arrives twice.
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
}

TEST_F(UpgradeItemTest, EffectAsIntRoundsHalvesToEven) {
    const float effects[] = {2.5f, 3.5f, 1.4f};
    const int expected[] = {2, 4, 1};
    // Both entries hold the same effect because a table needs two, and only the first is read at
    // level one. 2.5 and 3.5 lie halfway and go to the even neighbours 2 and 4, while 1.4 simply
    // rounds to 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Item({1, 2}, {effects[i], effects[i]}).EffectAsInt(), expected[i]);
}

TEST_F(UpgradeItemTest, TablesThatCannotDescribeACurveAreNamed) {
    struct Case {
        std::vector<int> prices;
        std::vector<float> effects;
        std::string problem;
    };
    // An empty problem text means the tables are usable. The remaining rows each break one table,
    // so the answer does not depend on which table is checked first.
    const Case cases[] = {
        {{100, 150}, {0, 10}, ""},
        {{}, {0, 10}, "/Prices: needs at least 2 entries"},
        {{100}, {0, 10}, "/Prices: needs at least 2 entries"},
        {{100, 150}, {}, "/Effects: needs at least 2 entries"},
        {{100, -5}, {0, 10}, "/Prices: a price cannot be negative"},
        {{100, 150}, {-1, 10}, "/Effects: an effect cannot be negative"},
    };
    for (const Case& c : cases) EXPECT_EQ(Item(c.prices, c.effects).TableProblem(), c.problem);
}

TEST_F(UpgradeItemTest, RemoteTablesBindUnderTheClassNameAndBrokenOnesAreRefused) {
    // Lists are written as numbers joined by underscores, and their keys are the class name
    // followed by the field name. The rate item's prices must therefore not reach the power item.
    Remote(R"({"PowerUpgradeItemPrices": "200_300", "RateUpgradeItemPrices": "1_2", "Priority": 7,
               "IncomeUpgradeItemEffects": "", "IncomeUpgradeItemPrices": "50_-10", "Icon": "lock"})");
    PowerUpgradeItem power = Item({100, 150}, {0, 10});
    power.ApplyRemoteConfig();
    EXPECT_EQ(power.Prices, (std::vector<int>{200, 300}));
    EXPECT_EQ(power.Priority, 7) << "plain fields bind under their own names";
    EXPECT_EQ(power.Icon, "star") << "the icon is not bound";

    IncomeUpgradeItem income;
    income.Prices = {150, 250};
    income.Effects = {1, 1.1f};
    income.ApplyRemoteConfig();
    // One negative price refuses the whole list: the valid 50 is not taken either, and the
    // authored prices stay.
    EXPECT_EQ(income.Prices, (std::vector<int>{150, 250}));
    EXPECT_EQ(income.Effects, (std::vector<float>{1, 1.1f}));
}

TEST_F(UpgradeItemTest, ACopyTakesTheAuthoredValuesAndNoListeners) {
    PowerUpgradeItem authored = Item({100, 150}, {0, 10});
    authored.DisplayName = "Power";
    int calls = 0;
    authored.OnUpgraded.Subscribe([&](UpgradeItemBase&, int) { ++calls; });
    const std::unique_ptr<UpgradeItemBase> copy = authored.Clone();
    ASSERT_NE(dynamic_cast<PowerUpgradeItem*>(copy.get()), nullptr);
    EXPECT_EQ(copy->DisplayName, "Power");
    EXPECT_EQ(copy->Prices, authored.Prices);
    // Upgrading the copy would raise the count if the clone had carried over the subscription made
    // on the original.
    copy->ApplyUpgradeOneLevel();
    EXPECT_EQ(calls, 0);
}

}  // namespace
