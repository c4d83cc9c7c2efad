// What only the file store has: the file itself, reopening it, and surviving a broken one.

#include "engine/save/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/save/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogSeverity;
using engine::SqliteStore;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, independent connection: what another process (or the next run) would see.
std::string QueryOne(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "<error>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(statement);
            result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                      : (rc == SQLITE_DONE ? "<none>" : "<error>");
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    SqliteStoreTest() {
        _token = engine::Log::AddListener([this](LogSeverity severity, std::string_view line) {
            _log.emplace_back(severity, std::string(line));
        });
    }
    ~SqliteStoreTest() override { engine::Log::RemoveListener(_token); }

    int Count(LogSeverity severity) const {
        int n = 0;
        for (const auto& [s, line] : _log) {
            n += s == severity;
        }
        return n;
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_folder.Path())) {
            if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path SaveFile() const { return _folder.Path() / "save.db"; }

    TempFolder _folder;
    std::vector<std::pair<LogSeverity, std::string>> _log;
    std::uint64_t _token = 0;
};

// How the store commits: each change at once, or held in one transaction until Save (an hour
// of write-behind never comes due within a test). The behaviours below hold either way, once
// the changes that are to be in the file have been saved.
struct CommitMode {
    const char* name;
    std::chrono::steady_clock::duration writeBehind;
};

class SqliteCommitModeTest : public SqliteStoreTest, public ::testing::WithParamInterface<CommitMode> {
protected:
    void Configure(SqliteStore& store) const { store.SetWriteBehind(GetParam().writeBehind); }
};

INSTANTIATE_TEST_SUITE_P(Modes, SqliteCommitModeTest,
                         ::testing::Values(CommitMode{"AtOnce", {}}, CommitMode{"WriteBehind", std::chrono::hours(1)}),
                         [](const ::testing::TestParamInfo<CommitMode>& info) { return std::string(info.param.name); });

TEST_P(SqliteCommitModeTest, ValuesSurviveReopeningTheFile) {
    {
        SqliteStore store(_folder.Path());
        Configure(store);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("LinearLevelIndex", 12);
        store.SetFloat("MainWallet", 1234.5f);
        store.SetString("name", "it's me");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    SqliteStore store(_folder.Path());
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 12);
    EXPECT_EQ(store.GetFloat("MainWallet"), 1234.5f);
    EXPECT_EQ(store.GetString("name"), "it's me");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(Count(LogSeverity::Warning) + Count(LogSeverity::Error), 0);
}

// Each write is committed before the call returns: another connection sees it while the store
// is still open, and the file is in WAL mode.
TEST_F(SqliteStoreTest, EveryWriteIsCommittedAtOnce) {
    SqliteStore store(_folder.Path());
    store.SetInt("FullyCompletedLevelCount", 3);
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'FullyCompletedLevelCount'"), "3");
    EXPECT_EQ(QueryOne(SaveFile(), "PRAGMA journal_mode"), "wal");
    store.DeleteAll();
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT count(*) FROM prefs"), "0");
}

// With write-behind, nothing reaches the file before it is saved or comes due, while the store
// itself answers with every change at once; what a save commits is all there together.
TEST_F(SqliteStoreTest, WriteBehindHoldsChangesUntilSavedOrDue) {
    SqliteStore store(_folder.Path());
    store.SetInt("LinearLevelIndex", 2);
    store.SetInt("gone", 1);
    store.SetWriteBehind(std::chrono::hours(1));
    store.SetInt("LinearLevelIndex", 3);
    store.SetFloat("MainWallet", 30.0f);
    store.SetFloat("MainWallet", 40.0f);
    store.DeleteKey("gone");
    store.DeleteKey("absent");
    store.SaveWhenDue();
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'LinearLevelIndex'"), "2");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT count(*) FROM prefs WHERE key = 'MainWallet'"), "0");
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 3);
    EXPECT_EQ(store.GetFloat("MainWallet"), 40.0f);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"LinearLevelIndex", "MainWallet"}));
    store.Save();
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'LinearLevelIndex'"), "3");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'MainWallet'"), "40.0");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");

    store.SetWriteBehind(std::chrono::milliseconds(1));
    store.DeleteAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT count(*) FROM prefs"), "2") << "not yet due when nobody asked";
    store.SaveWhenDue();
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT count(*) FROM prefs"), "0");
    EXPECT_EQ(Count(LogSeverity::Warning) + Count(LogSeverity::Error), 0);
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// A save big enough to span many pages, cut in half as a full disk or a crash mid-copy would.
void WriteTruncatedSave(const fs::path& folder) {
    {
        SqliteStore store(folder);
        for (int i = 0; i < 300; ++i) {
            store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    const fs::path file = folder / "save.db";
    const std::string bytes = ReadBytes(file);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

void WriteForeignDatabase(const fs::path& folder) {
    sqlite3* db = nullptr;
    sqlite3_open((folder / "save.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (id INTEGER PRIMARY KEY, payload BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct BrokenSave {
    const char* name;
    std::function<void(const fs::path& folder)> make;
    bool isFolder;
};

class BrokenSaveTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(BrokenSaveTest, IsKeptAsideAndAFreshSaveStarts) {
    GetParam().make(_folder.Path());
    const std::string original = GetParam().isFolder ? "" : ReadBytes(SaveFile());
    const fs::path wal = _folder.Path() / "save.db-wal";
    const std::string originalWal = fs::exists(wal) ? ReadBytes(wal) : "";

    {
        SqliteStore store(_folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("LinearLevelIndex", 2);
    }
    EXPECT_GE(Count(LogSeverity::Warning), 1);

    // The file, and only its own side files beside it, under one aside name.
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_FALSE(aside.empty());
    for (std::size_t i = 1; i < aside.size(); ++i) {
        EXPECT_TRUE(aside[i].string() == aside[0].string() + "-wal" || aside[i].string() == aside[0].string() + "-shm")
            << aside[i];
    }
    if (!GetParam().isFolder) {
        EXPECT_EQ(ReadBytes(aside[0]), original) << "the broken file must be kept exactly as it was";
    }
    if (!originalWal.empty()) {
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
    }
    // The fresh save is a real one: it survives the next run.
    SqliteStore reopened(_folder.Path());
    EXPECT_EQ(reopened.GetInt("LinearLevelIndex"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSaveTest,
    ::testing::Values(
        BrokenSave{"RandomBytes", [](const fs::path& f) { WriteBytes(f / "save.db", RandomBytes(10000)); }, false},
        BrokenSave{"RandomBytesWithWal",
                   [](const fs::path& f) {
                       WriteBytes(f / "save.db", RandomBytes(8192));
                       WriteBytes(f / "save.db-wal", RandomBytes(4096));
                   },
                   false},
        BrokenSave{"Truncated", WriteTruncatedSave, false},
        BrokenSave{"OtherDatabase", WriteForeignDatabase, false},
        BrokenSave{"FolderInItsPlace", [](const fs::path& f) { fs::create_directory(f / "save.db"); }, true}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.name); });

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The store answers reads from what it read and wrote before; after every kind of change its
// answer must be what the file itself holds, as a fresh store opening the file reads it.
TEST_P(SqliteCommitModeTest, RememberedReadsAgreeWithTheFileThroughEveryKindOfChange) {
    SqliteStore store(_folder.Path());
    Configure(store);
    const std::vector<std::string> keys{"LinearLevelIndex", "MainWallet", "Name", "Sound"};
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"reads of absent keys", [&] { store.GetInt("LinearLevelIndex", -1); store.HasKey("Sound"); }},
        {"first writes", [&] { store.SetInt("LinearLevelIndex", 3); store.SetFloat("MainWallet", 12.5f); }},
        {"a key changes type", [&] { store.SetString("LinearLevelIndex", "4"); }},
        {"empty text", [&] { store.SetString("Name", ""); }},
        {"a deletion", [&] { store.DeleteKey("MainWallet"); }},
        {"a write after reading absent", [&] { store.SetInt("Sound", 0); }},
        {"everything deleted", [&] { store.DeleteAll(); }},
        {"writes after that", [&] { store.SetFloat("MainWallet", -0.0f); store.SetInt("Sound", 1); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        store.Save();
        SqliteStore file(_folder.Path());
        for (const std::string& key : keys) {
            EXPECT_EQ(store.Find(key), file.Find(key)) << key << " after " << name;
            EXPECT_EQ(store.HasKey(key), file.HasKey(key)) << key << " after " << name;
        }
    }
    EXPECT_EQ(std::get<double>(*store.Find("MainWallet")), 0.0);
    EXPECT_TRUE(std::signbit(std::get<double>(*store.Find("MainWallet")))) << "the zero's sign kept as written";
}

// A write the file turns down is not remembered either: the next read asks the file, as it
// would have without the copy in memory.
TEST_P(SqliteCommitModeTest, AWriteTheFileTurnsDownIsNotAnsweredFromMemory) {
    SqliteStore store(_folder.Path());
    Configure(store);
    store.SetInt("LinearLevelIndex", 3);
    ASSERT_EQ(store.GetInt("LinearLevelIndex"), 3);
    store.Save();
    Exec(SaveFile(), "DROP TABLE prefs");
    store.SetInt("LinearLevelIndex", 4);
    store.Save();
    EXPECT_EQ(store.GetInt("LinearLevelIndex", -1), -1) << "the file has no such value any more";
    EXPECT_GE(Count(LogSeverity::Error), 2) << "the write and the read both said why";
}

// Write protection means nothing to root: as root the body runs in a child process that has
// given up its privileges, and passes when the child saw no failure.
void AsUserWithoutPrivileges(const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed (status " << status << ")";
}

// Rows as a hand edit or another build leaves them: the value column is whatever SQLite was given.
struct RawRow {
    const char* name;
    const char* type;
    const char* valueSql;
    enum class Getter { Int, Float } getter;
    double expected;  // what the getter gives; the default is -1
    bool keptAside;
};

class SqliteRawRowTest : public SqliteStoreTest, public ::testing::WithParamInterface<RawRow> {};

TEST_P(SqliteRawRowTest, ReadsWhatConvertsAndKeepsTheRestAside) {
    const RawRow& c = GetParam();
    { SqliteStore store(_folder.Path()); }
    Exec(SaveFile(), fmt::format("INSERT INTO prefs (key, type, value) VALUES ('k', '{}', {})", c.type, c.valueSql));
    const std::string before = QueryOne(SaveFile(), "SELECT quote(value) FROM prefs WHERE key = 'k'");
    {
        SqliteStore store(_folder.Path());
        const double read = c.getter == RawRow::Getter::Int ? static_cast<double>(store.GetInt("k", -1))
                                                             : static_cast<double>(store.GetFloat("k", -1.0f));
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(store.HasKey("k"), !c.keptAside);
        // What the game does next with a key it could not read: write its own value.
        if (c.keptAside) store.SetInt("k", 1);
    }
    if (c.keptAside) {
        EXPECT_EQ(QueryOne(SaveFile(), "SELECT quote(value) FROM prefs_aside WHERE key = 'k'"), before);
        EXPECT_GE(Count(LogSeverity::Warning), 1);
    } else {
        EXPECT_EQ(QueryOne(SaveFile(), "SELECT quote(value) FROM prefs WHERE key = 'k'"), before) << "reading writes nothing";
    }
}

// Keeping a row aside is a transaction of its own: the changes that wait are committed first,
// and neither is lost to the other.
TEST_F(SqliteStoreTest, KeepingARowAsideWhileChangesWaitKeepsBoth) {
    { SqliteStore store(_folder.Path()); }
    Exec(SaveFile(), "INSERT INTO prefs (key, type, value) VALUES ('k', 'int', 'not a number')");
    SqliteStore store(_folder.Path());
    store.SetWriteBehind(std::chrono::hours(1));
    store.SetInt("LinearLevelIndex", 3);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    store.SetInt("k", 1);
    store.Save();
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs_aside WHERE key = 'k'"), "not a number");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'k'"), "1");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'LinearLevelIndex'"), "3");
    EXPECT_EQ(Count(LogSeverity::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SqliteRawRowTest,
    ::testing::Values(
        RawRow{"BeyondThirtyTwoBitsIsClamped", "int", "9999999999", RawRow::Getter::Int, 2147483647.0, false},
        RawRow{"BelowThirtyTwoBitsIsClamped", "int", "-9999999999", RawRow::Getter::Int, -2147483648.0, false},
        RawRow{"IndexStoredAsText", "text", "'12'", RawRow::Getter::Int, 12, false},
        RawRow{"IndexStoredAsReal", "float", "12.0", RawRow::Getter::Int, 12, false},
        RawRow{"WalletStoredAsText", "text", "'250.5'", RawRow::Getter::Float, 250.5, false},
        RawRow{"WalletStoredAsInteger", "int", "140", RawRow::Getter::Float, 140, false},
        RawRow{"IndexWithAFraction", "float", "2.5", RawRow::Getter::Int, -1, true},
        RawRow{"WalletAsWords", "text", "'lots'", RawRow::Getter::Float, -1, true},
        RawRow{"PlayTimeBeyondAFloat", "float", "1e308", RawRow::Getter::Float, -1, true},
        RawRow{"Null", "int", "NULL", RawRow::Getter::Int, -1, true},
        RawRow{"Blob", "int", "x'00ff'", RawRow::Getter::Int, -1, true},
        RawRow{"UnknownType", "bool", "'yes'", RawRow::Getter::Int, -1, true}),
    [](const ::testing::TestParamInfo<RawRow>& info) { return std::string(info.param.name); });

// A write-protected save is read, never written: the run plays on from its progress in memory
// and says so once, and the file stays exactly as it was.
TEST_F(SqliteStoreTest, ReadOnlyFileIsPlayedOnInMemoryAndLeftAsItWas) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer for the web build's tests has no users and no write protection";
#endif
    {
        SqliteStore store(_folder.Path());
        store.SetInt("LinearLevelIndex", 4);
        store.SetFloat("MainWallet", 130.0f);
    }
    fs::permissions(SaveFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(_folder.Path(), fs::perms::all);
    const std::string original = ReadBytes(SaveFile());
    AsUserWithoutPrivileges([&] {
        SqliteStore store(_folder.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("LinearLevelIndex"), 4);
        EXPECT_EQ(store.GetFloat("MainWallet"), 130.0f);
        for (int i = 0; i < 5; ++i) store.SetFloat("MainWallet", 140.0f + static_cast<float>(i));
        store.SetInt("LinearLevelIndex", 5);
        EXPECT_EQ(store.GetFloat("MainWallet"), 144.0f);
        EXPECT_EQ(store.GetInt("LinearLevelIndex"), 5);
        EXPECT_EQ(Count(LogSeverity::Warning) + Count(LogSeverity::Error), 1) << "said once, not once a write";
    });
    EXPECT_EQ(ReadBytes(SaveFile()), original);
    EXPECT_TRUE(AsideFiles().empty());
}

// Another process holding the file's write lock (a tool, a backup, a copy started on the same
// folder by hand) must cost no progress: the changes made meanwhile answer reads at once and
// reach the file when the lock goes, in the order they were made.
TEST_P(SqliteCommitModeTest, ChangesMadeWhileAnotherProcessHoldsTheFileAreWrittenLater) {
    SqliteStore store(_folder.Path());
    Configure(store);
    store.SetFloat("MainWallet", 130.0f);
    store.SetInt("gone", 1);
    store.Save();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SaveFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetFloat("MainWallet", 135.0f);
    store.SetFloat("MainWallet", 140.0f);
    store.DeleteKey("gone");
    store.SetInt("LinearLevelIndex", 3);
    EXPECT_EQ(store.GetFloat("MainWallet"), 140.0f);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 3);
    EXPECT_EQ(Count(LogSeverity::Warning), 1) << "said once";
    EXPECT_EQ(Count(LogSeverity::Error), 0);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.SetString("next", "write");
    store.Save();
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'next'"), "write");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'MainWallet'"), "140.0");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT value FROM prefs WHERE key = 'LinearLevelIndex'"), "3");
    EXPECT_EQ(QueryOne(SaveFile(), "SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
}

// A sound file that another copy of the game has locked is not broken: it must be left alone,
// and this run carries on in memory.
TEST_F(SqliteStoreTest, LockedFileIsLeftAloneAndTheRunKeepsGoingInMemory) {
    {
        SqliteStore store(_folder.Path());
        store.SetInt("LinearLevelIndex", 9);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SaveFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        SqliteStore store(_folder.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_GE(Count(LogSeverity::Error), 1);
        store.SetInt("LinearLevelIndex", 10);
        EXPECT_EQ(store.GetInt("LinearLevelIndex"), 10);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(AsideFiles().empty());
    SqliteStore store(_folder.Path());
    EXPECT_EQ(store.GetInt("LinearLevelIndex"), 9);
}

}  // namespace
