// The save against the worst a phone does to a running game: the process killed outright while
// it writes. A child writes progress as fast as it can and tells the parent each value once the
// store has returned from writing it; the parent kills it with SIGKILL at a random moment, then
// checks the file: it passes SQLite's integrity check, holds at least every value the child was
// told was written, and never goes back between kills. With write-behind, a value counts as
// written once a save has returned, and the child saves only every few rounds, so most kills
// land while changes wait.

#include "engine/save/SqliteStore.h"

#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

namespace {

using engine::SqliteStore;

constexpr int kKills = 25;

struct WriteMode {
    const char* name;
    std::chrono::steady_clock::duration writeBehind;
    int roundsPerSave;
};

// Never returns: writes rounds of progress until killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, const WriteMode& mode, int reportFd) {
    SqliteStore store(folder);
    store.SetWriteBehind(mode.writeBehind);
    for (std::int32_t level = store.GetInt("LinearLevelIndex") + 1;; ++level) {
        store.SetFloat("MainWallet", static_cast<float>(level) * 10.0f);
        store.SetString("LastLevelName", "level " + std::to_string(level));
        store.SetInt("LinearLevelIndex", level);
        if (level % mode.roundsPerSave != 0) continue;
        store.Save();
        if (::write(reportFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) ::_exit(1);
    }
}

// Opened read-write, as the game opens it on the next start, so the write-ahead log a killed
// writer left is taken in first; a read-only connection may refuse such a file outright.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

class SqliteDurabilityTest : public ::testing::TestWithParam<WriteMode> {};

TEST_P(SqliteDurabilityTest, KilledWhileWritingNeitherCorruptsNorLosesCommittedProgress) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node runs the web build's tests in one process: nothing to fork or lock against";
#endif
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(200, 30000);

    int previous = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(folder.Path(), GetParam(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

        // The last value the child heard back from the store before it died.
        std::int32_t committed = previous;
        for (std::int32_t value = 0; ::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) {
            committed = value;
        }
        ::close(pipeFds[0]);

        // Killed before the store made its file (a slow start on a busy machine): nothing was
        // written yet, so nothing can have been lost.
        if (!std::filesystem::exists(folder.Path() / "save.db")) {
            ASSERT_EQ(std::max(committed, previous), 0) << "the save file is gone";
            continue;
        }
        ASSERT_EQ(IntegrityCheck(folder.Path() / "save.db"), "ok");
        SqliteStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        const int level = store.GetInt("LinearLevelIndex");
        EXPECT_GE(level, committed) << "a value the store had returned from writing is gone";
        EXPECT_GE(level, previous) << "progress went backwards";
        // Written before the index, so never behind it; one round ahead at most.
        const float wallet = store.GetFloat("MainWallet");
        EXPECT_GE(wallet, static_cast<float>(level) * 10.0f);
        EXPECT_LE(wallet, static_cast<float>(level + 1) * 10.0f);
        previous = level;
    }
    EXPECT_GT(previous, 0) << "the writers never got a value in";
}

INSTANTIATE_TEST_SUITE_P(Modes, SqliteDurabilityTest,
                         ::testing::Values(WriteMode{"EachWriteAtOnce", {}, 1},
                                           WriteMode{"WriteBehindSavedEveryFewRounds", std::chrono::hours(1), 7}),
                         [](const ::testing::TestParamInfo<WriteMode>& info) { return std::string(info.param.name); });

}  // namespace
