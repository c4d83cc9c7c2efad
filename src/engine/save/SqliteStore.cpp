#include "engine/save/SqliteStore.h"

#include "engine/core/Log.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type on purpose: SQLite then keeps each value exactly as
// bound (an 8-byte real stays a real, -0.0 included) instead of converting it by affinity.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kReadSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kWriteSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
// BINARY collation: byte order, the same as the in-memory store's.
constexpr const char* kKeysSql = "SELECT key FROM prefs ORDER BY key COLLATE BINARY";

// Values a getter could not read, moved out of prefs so the game's next write cannot overwrite
// them, with why and when; made on the first such value.
constexpr const char* kAsideSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs_aside (key TEXT NOT NULL, type TEXT, value, reason TEXT, kept_at TEXT)";
constexpr const char* kKeepAsideSql =
    "INSERT INTO prefs_aside (key, type, value, reason, kept_at) "
    "SELECT key, type, value, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM prefs WHERE key = ?1";

// Type column text, indexed like KeyValueStore::Value's alternatives (none for no value);
// readable in any SQLite shell. Reading goes by the value itself: a hand-edited row of the
// wrong type still gives what it holds.
constexpr std::array<std::string_view, 4> kTypeNames{"", "int", "float", "text"};
static_assert(kTypeNames.size() == std::variant_size_v<KeyValueStore::Value>);

// Opening may wait for another process a while; once playing, a write waits no longer than a
// frame and is queued instead (see Commit).
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kPlayBusyTimeoutMs = 15;
// At closing nothing waits for the next frame any more: the queue may take its time.
constexpr int kCloseBusyTimeoutMs = 5000;

// Results that say the file itself is bad, as opposed to the folder, the disk or another process
// holding a lock: only those justify moving the player's file away.
bool IsBrokenFile(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // our fixed SQL only fails this way on a database of another shape
            return true;
        default:
            return false;
    }
}

// Clears the statement for its next use, whichever way the caller leaves.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : _statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Bound without copying: every caller steps the statement before the text goes away. An empty
// view may carry no pointer, which SQLite would take for NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Runs one fixed statement once; the first column of its first row goes to `firstValue`.
int RunOnce(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        rc = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? SQLITE_OK : rc;
    }
    sqlite3_finalize(statement);
    return rc;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the file and its WAL side files to "<name>.corrupt-<UTC timestamp>[-n]" so nothing the
// player had is destroyed. Gives the new name, or nothing when the file could not be moved (a
// stale -wal left beside a fresh file would be replayed into it, so that counts as a failure).
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(now));
    std::error_code ec;
    fs::path target;
    for (int attempt = 1;; ++attempt) {
        target = WithSuffix(file, ".corrupt-" + stamp + (attempt > 1 ? fmt::format("-{}", attempt) : ""));
        if (!fs::exists(target, ec)) {
            break;
        }
    }
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("save: cannot move {} aside: {}", file.string(), ec.message());
        return std::nullopt;
    }
    for (std::string_view side : {"-wal", "-shm"}) {
        const fs::path sideFile = WithSuffix(file, side);
        if (!fs::exists(sideFile, ec)) {
            continue;
        }
        fs::rename(sideFile, WithSuffix(target, side), ec);
        if (ec) {
            Log::Error("save: cannot move {} aside: {}", sideFile.string(), ec.message());
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace

void SqliteStore::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(const fs::path& folder, std::string_view fileName) : _path(folder / fileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);

    std::string reason;
    OpenResult result = TryOpen(_path.c_str(), reason);
    if (result == OpenResult::Broken) {
        Close();
        result = OpenResult::Unavailable;
        // A missing file that cannot be created is the folder's fault, not a broken save.
        if (fs::exists(_path, ec)) {
            if (std::optional<fs::path> aside = MoveAside(_path)) {
                Log::Warning("save: {} could not be used ({}); kept it as {} and started a fresh save",
                             _path.string(), reason, aside->string());
                result = TryOpen(_path.c_str(), reason);
            }
        }
    }
    if (result == OpenResult::Ready) {
        _persistent = true;
        return;
    }
    if (result == OpenResult::ReadOnly) {
        StartInMemoryFromFile();
        return;
    }

    Close();
    Log::Error("save: cannot use {} ({}); progress of this run is kept in memory only", _path.string(),
               reason);
    if (TryOpen(":memory:", reason) != OpenResult::Ready) {
        Close();
        Log::Error("save: no store at all ({}); nothing will be kept", reason);
    }
}

SqliteStore::~SqliteStore() {
    Save();
    if (!_waiting.empty() && _db) {
        sqlite3_busy_timeout(_db.get(), kCloseBusyTimeoutMs);
        SendWaiting();
    }
    if (!_waiting.empty()) {
        std::string keys;
        for (const Change& change : _waiting) keys += (keys.empty() ? "" : ", ") + (change.key.empty() ? "*" : change.key);
        Log::Error("save: {} is still held by another process; these changes could not be written: {}", _path.string(),
                   keys);
    }
    Close();
}

void SqliteStore::StartInMemoryFromFile() {
    Connection file = std::move(_db);
    Close();
    std::string reason;
    if (TryOpen(":memory:", reason) != OpenResult::Ready) {
        Close();
        Log::Error("save: no store at all ({}); nothing will be kept", reason);
        return;
    }
    sqlite3_backup* copy = sqlite3_backup_init(_db.get(), "main", file.get(), "main");
    const int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(_db.get());
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        Log::Error("save: {} may only be read, and reading it failed ({}); this run starts afresh and nothing "
                   "will be saved",
                   _path.string(), sqlite3_errstr(rc));
        return;
    }
    Log::Warning("save: {} may only be read; this run plays on from it, keeping its progress in memory: nothing "
                 "will be saved",
                 _path.string());
}

SqliteStore::OpenResult SqliteStore::TryOpen(const char* location, std::string& reason) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(location, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return IsBrokenFile(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    // Until the file has passed its checks, closing must not checkpoint into it: a file we end
    // up moving aside should stay exactly as we found it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);

    auto fail = [&](int code) {
        reason = sqlite3_errmsg(raw);
        return IsBrokenFile(code) ? OpenResult::Broken : OpenResult::Unavailable;
    };
    std::string answer;
    if (rc = RunOnce(raw, "PRAGMA quick_check", &answer); rc != SQLITE_OK) {
        return fail(rc);
    }
    if (answer != "ok") {
        reason = "integrity check: " + answer;
        return OpenResult::Broken;
    }
    // SQLite quietly opens a write-protected file for reading only; every write would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        reason = "the file may only be read";
        return OpenResult::ReadOnly;
    }
    // Shape first, journal mode after: a database that turns out not to be ours is then left
    // unwritten (creating a table that already exists writes nothing).
    if (rc = RunOnce(raw, kSchemaSql); rc != SQLITE_OK) {
        return fail(rc);
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&_read, kReadSql}, {&_write, kWriteSql}, {&_has, kHasSql}, {&_delete, kDeleteSql}, {&_deleteAll, kDeleteAllSql},
        {&_keys, kKeysSql}};
    for (auto [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement->reset(prepared);
        if (rc != SQLITE_OK) {
            return fail(rc);
        }
    }
    if (std::string_view(location) != ":memory:") {
        if (rc = RunOnce(raw, "PRAGMA journal_mode = WAL", &answer); rc != SQLITE_OK) {
            return fail(rc);
        }
        if (answer != "wal") {
            Log::Warning("save: {} runs in {} journal mode (WAL not available here)", location, answer);
        }
    }
    if (rc = RunOnce(raw, "PRAGMA synchronous = NORMAL"); rc != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(raw, kPlayBusyTimeoutMs);
    return OpenResult::Ready;
}

void SqliteStore::Close() {
    for (Statement* statement : {&_read, &_write, &_has, &_delete, &_deleteAll, &_keys}) {
        statement->reset();
    }
    _db.reset();
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt* statement = _keys.get();
    if (!statement) {
        return keys;
    }
    ResetOnExit reset(statement);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (rc != SQLITE_DONE) {
        Log::Error("save: cannot list the keys: {}", sqlite3_errmsg(_db.get()));
    }
    if (_unsent.empty()) return keys;
    // std::string orders by unsigned bytes, as BINARY does.
    std::set<std::string> merged(keys.begin(), keys.end());
    for (const auto& [key, change] : _unsent) {
        if (change.kind == Change::Kind::Set) {
            merged.insert(key);
        } else {
            merged.erase(key);
        }
    }
    return {merged.begin(), merged.end()};
}

bool SqliteStore::HasKey(std::string_view key) const {
    if (const Change* waiting = LatestWaiting(key)) return waiting->kind == Change::Kind::Set;
    if (const auto known = _known.find(key); known != _known.end()) return known->second.has_value();
    sqlite3_stmt* statement = _has.get();
    if (!statement) {
        return false;
    }
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("save: cannot look up '{}': {}", key, sqlite3_errmsg(_db.get()));
    }
    return rc == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
    Commit({Change::Kind::Delete, std::string(key), {}});
    Changed();
}

void SqliteStore::DeleteAll() {
    Commit({Change::Kind::DeleteAll, {}, {}});
    Changed();
}

void SqliteStore::Write(std::string_view key, const Value& value) {
    Commit({Change::Kind::Set, std::string(key), value});
}

void SqliteStore::SetWriteBehind(std::chrono::steady_clock::duration interval) {
    Save();
    _writeBehind = std::max(interval, std::chrono::steady_clock::duration::zero());
}

void SqliteStore::Save() {
    if (!_batchOpen) return;
    SendUnsent();
    if (!_batchOpen) return;
    sqlite3* db = _db.get();
    const int rc = RunOnce(db, "COMMIT");
    if (rc == SQLITE_OK) {
        _batchOpen = false;
        return;
    }
    // Still ours when another process only held us up: the next call tries again.
    if ((rc & 0xff) == SQLITE_BUSY && !sqlite3_get_autocommit(db)) return;
    Log::Error("save: cannot commit the latest changes to {} ({}); they are lost", _path.string(), sqlite3_errstr(rc));
    if (!sqlite3_get_autocommit(db)) RunOnce(db, "ROLLBACK");
    _batchOpen = false;
    // The copy held the lost changes: from now on reads ask the file.
    _known.clear();
}

void SqliteStore::SaveWhenDue() {
    if (_batchOpen && std::chrono::steady_clock::now() - _batchOpened >= _writeBehind) Save();
}

bool SqliteStore::OpenBatch() {
    if (_batchOpen || _writeBehind == std::chrono::steady_clock::duration::zero() || !_persistent) return true;
    const int rc = RunOnce(_db.get(), "BEGIN IMMEDIATE");
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return false;
    // Any other failure leaves the change to commit itself, as without write-behind.
    _batchOpen = rc == SQLITE_OK;
    _batchOpened = std::chrono::steady_clock::now();
    return true;
}

void SqliteStore::CheckBatchSurvived() {
    if (!_batchOpen || !sqlite3_get_autocommit(_db.get())) return;
    _batchOpen = false;
    _known.clear();
    Log::Error("save: a failed change took the changes waiting for {} back with it; they are lost", _path.string());
}

void SqliteStore::SendUnsent() {
    for (auto& [key, change] : _unsent) {
        if (TryApply(change) != Applied::Failed) continue;
        _known.erase(key);
        CheckBatchSurvived();
        if (!_batchOpen) break;
    }
    _unsent.clear();
}

void SqliteStore::Commit(Change change) {
    SendWaiting();
    if (_waiting.empty()) {
        if (OpenBatch()) {
            if (_batchOpen && change.kind != Change::Kind::DeleteAll) {
                // Held for the commit; the copy answers reads meanwhile.
                Remember(change, false);
                std::string key = change.key;
                _unsent.insert_or_assign(std::move(key), std::move(change));
                return;
            }
            // No batch, or everything deleted: then what is held goes first, so that the file
            // sees the changes in the order they were made.
            SendUnsent();
            const Applied applied = TryApply(change);
            if (applied != Applied::Busy) {
                Remember(change, applied == Applied::Failed);
                if (applied == Applied::Failed) CheckBatchSurvived();
                return;
            }
        }
        Log::Warning("save: {} is held by another process; changes wait and are written once it lets go",
                     _path.string());
    }
    // A waiting change answers reads itself until it reaches the file.
    _waiting.push_back(std::move(change));
}

void SqliteStore::SendWaiting() {
    while (!_waiting.empty()) {
        const Applied applied = TryApply(_waiting.front());
        if (applied == Applied::Busy) return;
        Remember(_waiting.front(), applied == Applied::Failed);
        _waiting.pop_front();
    }
}

void SqliteStore::Remember(const Change& change, bool failed) {
    if (change.kind == Change::Kind::DeleteAll) {
        _known.clear();
        return;
    }
    if (failed) {
        _known.erase(change.key);
        return;
    }
    _known.insert_or_assign(change.key, change.kind == Change::Kind::Set ? std::optional<Value>(change.value)
                                                                          : std::nullopt);
}

const SqliteStore::Change* SqliteStore::LatestWaiting(std::string_view key) const {
    for (auto it = _waiting.rbegin(); it != _waiting.rend(); ++it) {
        if (it->kind == Change::Kind::DeleteAll || it->key == key) return &*it;
    }
    return nullptr;
}

SqliteStore::Applied SqliteStore::TryApply(const Change& change) {
    sqlite3_stmt* statement = nullptr;
    switch (change.kind) {
        case Change::Kind::Set: statement = _write.get(); break;
        case Change::Kind::Delete: statement = _delete.get(); break;
        case Change::Kind::DeleteAll: statement = _deleteAll.get(); break;
    }
    if (!statement) {
        return Applied::Failed;
    }
    ResetOnExit reset(statement);
    if (change.kind != Change::Kind::DeleteAll) {
        BindText(statement, 1, change.key);
    }
    if (change.kind == Change::Kind::Set) {
        BindText(statement, 2, kTypeNames[change.value.index()]);
        std::visit(
            [statement](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    sqlite3_bind_int64(statement, 3, v);
                } else if constexpr (std::is_same_v<T, double>) {
                    sqlite3_bind_double(statement, 3, v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    BindText(statement, 3, v);
                } else {
                    sqlite3_bind_null(statement, 3);
                }
            },
            change.value);
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return Applied::Done;
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        return Applied::Busy;
    }
    // Anything else would fail the same way again: said, and not kept.
    Log::Error("save: cannot change '{}': {}", change.key, sqlite3_errmsg(_db.get()));
    return Applied::Failed;
}

std::optional<KeyValueStore::Value> SqliteStore::Read(std::string_view key) const {
    if (const Change* waiting = LatestWaiting(key)) {
        return waiting->kind == Change::Kind::Set ? std::optional<Value>(waiting->value) : std::nullopt;
    }
    if (const auto known = _known.find(key); known != _known.end()) return known->second;
    sqlite3_stmt* statement = _read.get();
    if (!statement) {
        return std::nullopt;
    }
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            // Not remembered: the next read asks the file again.
            Log::Error("save: cannot read '{}': {}", key, sqlite3_errmsg(_db.get()));
            return std::nullopt;
        }
        _known.emplace(std::string(key), std::nullopt);
        return std::nullopt;
    }
    Value value;
    switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER:
            value = static_cast<std::int64_t>(sqlite3_column_int64(statement, 1));
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(statement, 1);
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            const int size = sqlite3_column_bytes(statement, 1);
            value = std::string(text ? text : "", static_cast<std::size_t>(size));
            break;
        }
        default:
            // NULL or a blob: nothing we write; the getters keep it aside.
            value = std::monostate{};
            break;
    }
    return _known.emplace(std::string(key), std::move(value)).first->second;
}

void SqliteStore::KeepAside(std::string_view key, std::string_view reason) {
    sqlite3* db = _db.get();
    if (!db) return;
    // Its own transaction below: what waits goes first.
    Save();
    // Copied and removed in one transaction: a crash in between leaves the row where it was.
    bool kept = RunOnce(db, "BEGIN IMMEDIATE") == SQLITE_OK;
    bool ok = kept && RunOnce(db, kAsideSchemaSql) == SQLITE_OK;
    if (ok) {
        sqlite3_stmt* statement = nullptr;
        ok = sqlite3_prepare_v2(db, kKeepAsideSql, -1, &statement, nullptr) == SQLITE_OK;
        if (ok) {
            BindText(statement, 1, key);
            BindText(statement, 2, reason);
            ok = sqlite3_step(statement) == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
    }
    if (ok) {
        ok = TryApply({Change::Kind::Delete, std::string(key), {}}) != Applied::Busy &&
             RunOnce(db, "COMMIT") == SQLITE_OK;
    }
    // Whichever way it went, the file says where the row is now.
    _known.erase(std::string(key));
    if (!ok) {
        Log::Error("save: cannot keep '{}' aside ({}); it stays in place", key, sqlite3_errmsg(db));
        if (kept) RunOnce(db, "ROLLBACK");
    }
}

}  // namespace engine
