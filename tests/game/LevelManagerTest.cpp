#include "game/LevelManager.h"

#include "engine/core/Scene.h"
#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"
#include "game/GameConfigs.h"
#include "utilities/GenericUtilities.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        engine::PlayerPrefs::UseStore(&store);
        configs.Initialize();
        scene.MakeActive();
        levels = &scene.CreateGameObject("LevelManager").AddComponent<LevelManager>();
    }
    ~LevelManagerTest() override { engine::PlayerPrefs::UseStore(nullptr); }

    void UseLevels(int count) {
        levels->levelDatas.clear();
        for (int i = 0; i < count; ++i) levels->levelDatas.push_back({i, "level"});
    }
    int EntryFor(int index) const {
        const LevelData* data = levels->GetCurrentLevelData(index);
        return data ? data->ID : -100;
    }

    engine::MemoryStore store;
    GameConfigs configs;
    engine::Scene scene;
    LevelManager* levels = nullptr;
};

TEST_F(LevelManagerTest, AfterTheLastLevelTheListRepeatsFromTheSkipCount) {
    struct Case {
        int levelCount;
        int skip;
        int index;
        int entry;
    };
    const Case cases[] = {
        {10, 3, 0, 0},  {10, 3, 9, 9},   {10, 3, 10, 3}, {10, 3, 16, 9}, {10, 3, 17, 3},
        {10, 0, 10, 0}, {10, 0, 25, 5},
        {5, 9, 5, 4},   {5, 9, 6, 4},    {5, 9, 1000, 4},  // a skip past the list keeps the last level
        {1, 0, 7, 0},
        {10, -2, 12, 2},                                    // a negative skip counts as none
        {10, 3, -4, 0},                                     // a broken save plays the first level
    };
    for (const Case& c : cases) {
        UseLevels(c.levelCount);
        configs.LevelSkipCountAtRepeat = c.skip;
        EXPECT_EQ(EntryFor(c.index), c.entry) << c.levelCount << " levels, skip " << c.skip << ", index " << c.index;
    }
}

// A saved index out of range (hand-edited, or from a broken save) plays a real level and shows a
// real number: never below the first level, never so high that the next one or the shown number
// overflows.
TEST_F(LevelManagerTest, ASavedIndexOutOfRangeIsClampedToPlayableLevels) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* stored;  // as the save holds it, read as a whole number
        int index;
        int readable;
    };
    const Case cases[] = {
        {"12", 12, 13},
        {"2147483647", kMax - 1, kMax},
        {"9999999999", kMax - 1, kMax},
        {"-5", 0, 1},
        {"-2147483648", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetString("LinearLevelIndex", c.stored);
        EXPECT_EQ(LevelManager::LinearLevelIndex(), c.index);
        EXPECT_EQ(LevelManager::ReadableLinearLevelIndex(), c.readable);
        levels->Initialize();
        EXPECT_EQ(levels->ReadableLinearLevelIndexForSession(), 1);
    }
    // One more level at the top stays at the top.
    store.SetInt("LinearLevelIndex", kMax - 1);
    GenericUtilities::IncreaseSavedCount("LinearLevelIndex", 0);
    GenericUtilities::IncreaseSavedCount("LinearLevelIndex", 0);
    EXPECT_EQ(LevelManager::ReadableLinearLevelIndex(), kMax);
}

TEST_F(LevelManagerTest, TheTestLevelPlaysForEveryIndexAndAnEmptyListPlaysNothing) {
    UseLevels(0);
    EXPECT_EQ(levels->GetCurrentLevelData(0), nullptr);
    levels->enableTestLevel = true;
    levels->testLevel = {42, "test"};
    for (int index : {0, 1, 57}) EXPECT_EQ(EntryFor(index), 42);
}

TEST_F(LevelManagerTest, TheLevelIndexIsSavedAndTheSessionCountsFromItsFirstLevel) {
    store.SetInt("LinearLevelIndex", 12);
    levels->Initialize();
    EXPECT_EQ(levels->ReadableLinearLevelIndexForSession(), 1);
    EXPECT_EQ(LevelManager::ReadableLinearLevelIndex(), 13);
    LevelManager::SetLinearLevelIndex(14);
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 14);
    EXPECT_EQ(levels->ReadableLinearLevelIndexForSession(), 3);
    EXPECT_EQ(levels->CurrentLevelUniqueID(), -1);
}

}  // namespace
