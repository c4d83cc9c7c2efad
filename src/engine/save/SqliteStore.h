#pragma once
// The real save: one SQLite file, one row per key (key, type, value). By default every write is
// its own committed transaction, so a crash or a killed app never loses more than the write in
// flight. The file runs in WAL mode with synchronous=NORMAL: a commit is safe against the app
// dying at any moment and the file never corrupts; only a power cut may roll back the last few
// commits, which is the price of not syncing the disk on every small change of progress.
//
// A commit costs far more than the write itself (a log frame written, locks taken and let go),
// and the game changes a few values every second of play. With SetWriteBehind the changes go
// into one open transaction instead, committed by Save, by SaveWhenDue once the oldest of them
// has waited the interval, and when the store closes: a crash then loses the changes since the
// last commit, never more than one interval of them, and the file holds exactly the values of
// that commit (all of a commit's changes or none). Reads answer the newest values either way.
// Between commits only each key's newest change is kept, in memory, and goes to SQLite with the
// commit: a key set every second goes to the file once. A change the file turns down is then
// found, and said, at the commit.
//
// Opening never fails and never throws. A file that SQLite cannot open, that is not a database,
// that fails its integrity check or that is not our kind of save is moved aside, together with
// its -wal/-shm side files, as "<name>.corrupt-<UTC timestamp>" with a warning, and a fresh
// file is started in its place. When the file cannot be used at all (folder not writable, file
// locked by another running copy of the game, side files that cannot be moved) it is left
// untouched, an error is logged, and this run keeps its values in memory. A sound file that may
// only be read (write-protected, on a read-only disk) is left untouched too: the run starts from
// its values, copied into memory, says once that nothing will be saved, and plays on.
//
// Statements are prepared once and reused; keys and values are only ever bound, never spliced
// into SQL. Read and write failures are logged and give the caller's default.
//
// The game reads some keys many times a frame (sound and vibration settings on every sound,
// the level number), so every value this store read or wrote is kept in memory beside the file
// and answers the next read: each change goes to the file first, as before, and then to the
// copy; a change that failed drops the key from the copy, so its next read asks the file. Only
// this store writes the file while it is open (one running copy per data folder), so the copy
// never disagrees with it.

#include "engine/save/KeyValueStore.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates `folder`/`fileName` (the folder is created when missing).
    explicit SqliteStore(const std::filesystem::path& folder, std::string_view fileName = "save.db");
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // False when this run fell back to memory because the file could not be used.
    bool IsPersistent() const { return _persistent; }
    const std::filesystem::path& Path() const { return _path; }

    std::vector<std::string> Keys() const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Changes wait in one transaction for up to `interval` (wall time) before they are
    // committed; zero, the default, commits each at once. Changing it commits what waits.
    void SetWriteBehind(std::chrono::steady_clock::duration interval);
    // Commits the changes that wait, if any.
    void Save() override;
    // Commits them once the oldest has waited the interval; the game loop calls it every frame.
    void SaveWhenDue();

protected:
    std::optional<Value> Read(std::string_view key) const override;
    void Write(std::string_view key, const Value& value) override;
    // Into the table prefs_aside of the same file, with the reason and the time.
    void KeepAside(std::string_view key, std::string_view reason) override;

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenResult { Ready, ReadOnly, Broken, Unavailable };

    // One change of the store, kept while another process holds the file's write lock.
    struct Change {
        enum class Kind { Set, Delete, DeleteAll } kind;
        std::string key;
        Value value;
    };

    OpenResult TryOpen(const char* location, std::string& reason);
    // From the open read-only file into a fresh in-memory store holding a copy of its values.
    void StartInMemoryFromFile();
    void Close();
    // Sends the change to the file after any that wait (with write-behind, holds it for the
    // batch's commit), or queues it when another process holds the file: then it answers reads
    // at once and goes to the file at the next change, or when the store closes. Nothing the
    // game wrote is dropped for a lock, and no frame waits on one.
    void Commit(Change change);
    void SendWaiting();
    // With write-behind on, makes sure the transaction the next change goes into is open; false
    // when another process holds the file, and the change then takes the queue's way.
    bool OpenBatch();
    // After a statement inside the batch failed: SQLite may have rolled the whole transaction
    // back, and then the copy no longer knows what the file holds.
    void CheckBatchSurvived();
    // Hands the changes held for the commit to SQLite, inside the open transaction.
    void SendUnsent();
    enum class Applied { Done, Busy, Failed };
    // Busy only when another process holds the file, so that trying again later may succeed.
    Applied TryApply(const Change& change);
    // The copy of what the file holds now that `change` is made, or the change failed.
    void Remember(const Change& change, bool failed);
    // The newest waiting change that decides the key, if any.
    const Change* LatestWaiting(std::string_view key) const;

    std::filesystem::path _path;
    bool _persistent = false;
    // Declared before the statements so it is closed after them.
    Connection _db;
    Statement _read;
    Statement _write;
    Statement _has;
    Statement _delete;
    Statement _deleteAll;
    Statement _keys;
    std::deque<Change> _waiting;
    std::chrono::steady_clock::duration _writeBehind{};
    bool _batchOpen = false;
    std::chrono::steady_clock::time_point _batchOpened;
    // Per key, its newest change since the batch's last trip to SQLite (never a DeleteAll: that
    // goes at once, after these).
    std::map<std::string, Change, std::less<>> _unsent;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Per key read or written: its value, or nothing for a key known to be absent.
    mutable std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> _known;
};

}  // namespace engine
