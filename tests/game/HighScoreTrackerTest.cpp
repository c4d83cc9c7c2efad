/*
 * Tests the stored depth record against an in-memory store. The fixture installs that store in
 * PlayerPrefs, so a value the test writes to the store directly is the one HighScoreTracker reads
 * back, and the reverse. One test runs a table of stored and reached rows, the other clears a
 * record again.
 */
#include "game/HighScoreTracker.h"

#include "engine/save/MemoryStore.h"
#include "engine/save/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class HighScoreTrackerTest : public ::testing::Test {
protected:
    HighScoreTrackerTest() { engine::PlayerPrefs::UseStore(&store); }
    // Detached before the member store is destroyed, so PlayerPrefs keeps no pointer to it.
    ~HighScoreTrackerTest() override { engine::PlayerPrefs::UseStore(nullptr); }
    engine::MemoryStore store;
};

TEST_F(HighScoreTrackerTest, OnlyADeeperRowRaisesTheStoredHighScore) {
    struct Case {
        std::optional<int> stored;
        int reached;
        int expected;
    };
    const Case cases[] = {
        {std::nullopt, 0, 0},  // -1 when absent, so even the first row counts
        {5, 7, 7},
        {5, 5, 5},
        {5, 3, 5},
        {std::nullopt, -1, -1},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.stored) store.SetInt("PreEndingHighscoreDepthIndex", *c.stored);
        HighScoreTracker::TryUpdateHighScore(c.reached);
        EXPECT_EQ(HighScoreTracker::PreEndingHighscoreDepthIndex(), c.expected) << c.reached;
    }
    // Reads what the last case left: -1 is not deeper than the absent record's -1, so nothing was
    // saved.
    EXPECT_FALSE(HighScoreTracker::HasRecordedAnyHighScore());
}

TEST_F(HighScoreTrackerTest, ACompletedLevelDeletesTheHighScore) {
    HighScoreTracker::TryUpdateHighScore(0);
    EXPECT_TRUE(HighScoreTracker::HasRecordedAnyHighScore());
    HighScoreTracker::ClearHighScore();
    EXPECT_FALSE(store.HasKey("PreEndingHighscoreDepthIndex"));
    EXPECT_EQ(HighScoreTracker::PreEndingHighscoreDepthIndex(), -1);
}

}  // namespace
