// The main gun's levels: the stored level and its bounds, the level tables continued past
// their end, the derived real values, and the level surviving a restart of the game.

#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/SqliteStore.h"
#include "engine/save/TempFolder.h"
#include "engine/reflect/LogCapture.h"
#include "squad/GunDataCollection.h"
#include "squad/GunDataCollectionManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Each test runs the gun collection on an in-memory preference store that the fixture installs in
// its constructor and removes in its destructor, so no saved level leaks from one test to the
// next. The helper fills the templates, initialises the collection with one table for all three
// values, and records each raised level in a list. The tests then upgrade, downgrade or force
// levels and compare the stored level, the raised events and the values read back. The last test
// swaps in stores on disk and must put each one out of use before it is destroyed.
class GunDataCollectionTest : public ::testing::Test {
protected:
    GunDataCollectionTest() { engine::PlayerPrefs::UseStore(&store); }
    ~GunDataCollectionTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    GunDataCollection& Collection(int templates = 3, int start = 0) {
        collection.gunVisualTemplates.clear();
        // The number of templates sets the number of levels: three templates make level 2 the last
        // one.
        for (int i = 0; i < templates; ++i) collection.gunVisualTemplates.push_back("Visual" + std::to_string(i));
        // The save key is built from this name, so "MainGun" is stored under
        // "MainGun_UpgradeLevelIndex".
        collection.Initialize("MainGun", GunType::Main, table, table, table, start);
        collection.OnUpgraded.Subscribe([this](GunDataCollection&, int level) { raised.push_back(level); });
        return collection;
    }

    engine::MemoryStore store;
    const std::vector<float> table{0, 80, 100};
    GunDataCollection collection;
    std::vector<int> raised;
};

TEST_F(GunDataCollectionTest, WithoutASavedLevelTheGunStartsAtLevelZeroWithMinimumValues) {
    const GunDataCollection& gun = Collection();
    EXPECT_EQ(gun.SavePrefKey(), "MainGun_UpgradeLevelIndex");
    EXPECT_EQ(gun.UpgradeLevelIndex(), 0);
    const GunData data = gun.GetBallData();
    EXPECT_EQ(data.levelIndex, 0);
    EXPECT_EQ(data.gunDataVisualTemplate, "Visual0");
    EXPECT_FLOAT_EQ(data.power, 0.0f);
    EXPECT_FLOAT_EQ(data.powerDamage, 1.0f);
    EXPECT_FLOAT_EQ(data.rateProjectileCount, 1.0f);
    EXPECT_FLOAT_EQ(data.rangeDistance, 1.0f);
}

// Beyond the table the last step repeats: 100 - 80 = 20, so level 3 reads 120 and level 4 reads
// 140. The derived value is 1 plus the percent over 100, held at 2: 80 gives 1.8, while 120 stays
// at 2.0.
TEST_F(GunDataCollectionTest, LevelsReadTheTablesAndContinueByTheLastStep) {
    const GunDataCollection& gun = Collection();
    struct Case {
        int level;
        float percent;
        float derived;
        const char* visual;
    };
    for (const Case& c : {Case{1, 80, 1.8f, "Visual1"}, Case{2, 100, 2.0f, "Visual2"}, Case{3, 120, 2.0f, "Visual2"},
                          Case{4, 140, 2.0f, "Visual2"}}) {
        const GunData data = gun.GetGunData(c.level);
        EXPECT_FLOAT_EQ(data.rate, c.percent) << c.level;
        EXPECT_FLOAT_EQ(data.rateProjectileCount, c.derived) << "percents over 100 give the maximum";
        EXPECT_EQ(data.gunDataVisualTemplate, c.visual) << "past the last level the last look stays";
    }
    // A negative level gives back an empty record that still carries the level asked for, with the
    // derived range at its minimum of 1 rather than 0.
    const GunData none = gun.GetGunData(-1);
    EXPECT_EQ(none.levelIndex, -1);
    EXPECT_TRUE(none.gunDataVisualTemplate.empty());
    EXPECT_FLOAT_EQ(none.range, 0.0f);
    EXPECT_FLOAT_EQ(none.rangeDistance, 1.0f);
}

TEST_F(GunDataCollectionTest, AStoredLevelBelowTheStartReadsAsTheStart) {
    // The level is stored before the collection is initialised, as it would be on a later run of
    // the game.
    engine::PlayerPrefs::SetInt("MainGun_UpgradeLevelIndex", 0);
    const GunDataCollection& gun = Collection(3, 1);
    EXPECT_EQ(gun.UpgradeLevelIndex(), 1);
    EXPECT_EQ(gun.UpgradedCount(), 0);
}

TEST_F(GunDataCollectionTest, UpgradesStopAtTheLastLevelAndDowngradesAtTheStart) {
    GunDataCollection& gun = Collection();
    gun.DowngradeCollectionLevel();
    EXPECT_TRUE(raised.empty()) << "nothing below the start";
    gun.UpgradeCollectionLevel();
    gun.UpgradeCollectionLevel();
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    EXPECT_FALSE(gun.CanBeUpgraded());
    // This third call must neither raise an event nor move the stored level, which stays at 2.
    gun.UpgradeCollectionLevel();
    EXPECT_EQ(raised.size(), 2u) << "no event at the last level";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MainGun_UpgradeLevelIndex"), 2);
    gun.DowngradeCollectionLevel();
    EXPECT_EQ(gun.UpgradeLevelIndex(), 1);
    EXPECT_EQ(raised.back(), 1);
}

// With levels 0 to 2, 99 becomes 2 and -5 becomes 0. The second 99 changes nothing, yet it still
// raises an event, unlike an ordinary upgrade at the last level.
TEST_F(GunDataCollectionTest, AForcedLevelIsClampedAndAlwaysAnnounced) {
    GunDataCollection& gun = Collection();
    gun.ForceSetUpgradeLevelIndex(99);
    gun.ForceSetUpgradeLevelIndex(99);
    gun.ForceSetUpgradeLevelIndex(-5);
    EXPECT_EQ(raised, (std::vector<int>{2, 2, 0}));
    EXPECT_EQ(gun.UpgradeLevelIndex(), 0);
}

TEST_F(GunDataCollectionTest, ACollectionWithoutLevelsOrTablesWarnsAndReadsZero) {
    engine::testing::LogCapture log;
    const std::vector<float> empty;
    // The helper is bypassed here because it would add templates; both the template list and the
    // first table have to be empty.
    collection.Initialize("Broken", GunType::Main, empty, table, table, 0);
    EXPECT_TRUE(log.Contains("no visual templates"));
    EXPECT_TRUE(log.Contains("empty per-level table"));
    EXPECT_FALSE(collection.CanBeUpgraded());
    const GunData data = collection.GetGunData(3);
    EXPECT_FLOAT_EQ(data.power, 0.0f);
    EXPECT_TRUE(data.gunDataVisualTemplate.empty());
}

TEST_F(GunDataCollectionTest, TheManagerRelaysUpgradesOfTheMainCollection) {
    GunDataCollectionManager manager;
    // The templates must be in place before the manager initialises its collection, or the upgrade
    // below would have no level to go to.
    manager.mainGunDataCollection.gunVisualTemplates = {"A", "B", "C"};
    manager.Initialize();
    std::vector<std::pair<GunType, int>> relayed;
    manager.OnGunCollectionUpgraded.Subscribe(
        [&](GunDataCollection& c, int level) { relayed.emplace_back(c.GunType(), level); });
    ASSERT_EQ(manager.GetGunCollection(GunType::Main), &manager.mainGunDataCollection);
    EXPECT_EQ(manager.GetGunCollection(GunType::None), nullptr);
    // An unknown gun type gives a record at level -1, so callers of this method need no null
    // check, unlike those of GetGunCollection.
    EXPECT_EQ(manager.GetGunData(GunType::None, 1).levelIndex, -1);
    manager.mainGunDataCollection.UpgradeCollectionLevel();
    EXPECT_EQ(relayed, (std::vector<std::pair<GunType, int>>{{GunType::Main, 1}}));
    EXPECT_FLOAT_EQ(manager.GetGunData(GunType::Main, 1).power, 80.0f);
}

TEST_F(GunDataCollectionTest, TheLevelSurvivesARestartOfTheGame) {
    TempFolder folder;
    {
        engine::SqliteStore saved(folder.Path());
        engine::PlayerPrefs::UseStore(&saved);
        Collection().UpgradeCollectionLevel();
        // The store is taken out of use before the block ends and destroys it. The second store
        // then has nothing but the folder to read the level from.
        engine::PlayerPrefs::UseStore(nullptr);
    }
    engine::SqliteStore reopened(folder.Path());
    engine::PlayerPrefs::UseStore(&reopened);
    GunDataCollection again;
    again.gunVisualTemplates = {"A", "B", "C"};
    again.Initialize("MainGun", GunType::Main, table, table, table, 0);
    EXPECT_EQ(again.UpgradeLevelIndex(), 1);
    // The reopened store is a local, so the fixture's store goes back in before it is destroyed.
    engine::PlayerPrefs::UseStore(&store);
}

}  // namespace
