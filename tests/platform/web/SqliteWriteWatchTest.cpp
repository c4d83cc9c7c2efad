/*
 * Runs a real SQLite database file under the write watch and checks when the watch reports writes.
 * The fixture installs the watch before it opens the database, then takes whatever is pending, so
 * that each test starts with nothing reported. After that, statements go through Run, and
 * TakeWrites tells whether anything was written since it was last asked.
 */
#include "platform/web/SqliteWriteWatch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

using platform::SqliteWriteWatch;

class SqliteWriteWatchTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SqliteWriteWatch::Install());
        ASSERT_TRUE(SqliteWriteWatch::Install()) << "a second install changes nothing";
        folder = std::filesystem::temp_directory_path() /
                 ("volleyrun-watch-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a broken-off run may have left: the folder is named after the test alone, so
        // the next run finds the same one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &db), SQLITE_OK);
        // The watch's state is static and outlives a test, so what opening the file or an earlier
        // test left there is dropped here.
        SqliteWriteWatch::TakeWrites();
    }
    void TearDown() override {
        sqlite3_close(db);
        std::filesystem::remove_all(folder);
    }

    // Gives the first column of the last row in which it is not NULL, or an empty string when
    // there is none. The callback returns 0 because other values would stop the query.
    std::string Run(const char* sql) {
        std::string first;
        char* error = nullptr;
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                if (values[0]) *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &first, &error);
        EXPECT_EQ(error, nullptr) << sql << ": " << (error ? error : "");
        // SQLite allocates the message, so SQLite must free it; a null pointer is allowed.
        sqlite3_free(error);
        return first;
    }

    std::filesystem::path folder;
    sqlite3* db = nullptr;
};

TEST_F(SqliteWriteWatchTest, SeesEveryCommitAndNothingElse) {
    // The store's own settings: the write-ahead log is a file of its own.
    EXPECT_EQ(Run("PRAGMA journal_mode=WAL"), "wal");
    Run("PRAGMA synchronous=NORMAL");
    Run("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
    EXPECT_TRUE(SqliteWriteWatch::TakeWrites());
    EXPECT_FALSE(SqliteWriteWatch::TakeWrites()) << "asking clears it";

    Run("INSERT INTO prefs VALUES ('level', 3)");
    EXPECT_TRUE(SqliteWriteWatch::TakeWrites());

    EXPECT_EQ(Run("SELECT value FROM prefs WHERE key = 'level'"), "3");
    EXPECT_FALSE(SqliteWriteWatch::TakeWrites()) << "reading writes nothing";

    // A checkpoint changes no row, but it copies the log into the database file and cuts the log
    // to nothing, and those are writes too.
    Run("PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_TRUE(SqliteWriteWatch::TakeWrites());
}

TEST_F(SqliteWriteWatchTest, ValuesSurviveReopeningThroughTheWatch) {
    Run("PRAGMA journal_mode=WAL");
    Run("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
    Run("INSERT INTO prefs VALUES ('balance', 208)");
    // The handle is replaced by the open below, so TearDown closes the second connection and this
    // one must be closed here.
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(Run("PRAGMA quick_check"), "ok");
    EXPECT_EQ(Run("SELECT value FROM prefs WHERE key = 'balance'"), "208");
}

}  // namespace
