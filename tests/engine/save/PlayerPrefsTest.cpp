#include "engine/save/PlayerPrefs.h"

#include "engine/save/MemoryStore.h"

#include <gtest/gtest.h>

namespace {

using engine::PlayerPrefs;

// Calls reach the store handed over, and fall back to a working in-memory store without one.
TEST(PlayerPrefsTest, ForwardsToTheStoreInUse) {
    engine::MemoryStore store;
    PlayerPrefs::UseStore(&store);
    PlayerPrefs::SetInt("LinearLevelIndex", 4);
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 4);

    PlayerPrefs::UseStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("LinearLevelIndex"));
    PlayerPrefs::SetFloat("MainWallet", 10.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("MainWallet"), 10.5f);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("MainWallet"));
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 4) << "the handed-over store is left alone";
}

}  // namespace
