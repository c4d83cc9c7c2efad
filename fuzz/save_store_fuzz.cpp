// The save store against any value a save file can hold: rows written straight into the file
// (any type name, any kind of cell: whole numbers, reals, text, blobs, NULL) mixed with the
// game's own reads, writes and deletes. Nothing may crash, a float read is always finite, and
// what the game writes it reads back.

#include "engine/core/Log.h"
#include "engine/save/SqliteStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Takes what each step needs from the front of the input; past its end everything reads as 0.
// (The ordinary build replays this target without libFuzzer, so it brings its own reader.)
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    std::size_t remaining_bytes() const { return _size; }
    template <typename T>
    T ConsumeIntegral() {
        T value{};
        Take(&value, sizeof value);
        return value;
    }
    template <typename T>
    T ConsumeIntegralInRange(T low, T high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return static_cast<T>(low + static_cast<T>(ConsumeIntegral<std::uint64_t>() % span));
    }
    bool ConsumeBool() { return ConsumeIntegral<std::uint8_t>() & 1; }
    // Any bit pattern: infinities, NaNs and denormals included.
    template <typename T>
    T ConsumeFloatingPoint() {
        return ConsumeIntegral<T>();
    }
    std::string ConsumeRandomLengthString(std::size_t maxLength) {
        std::string text(std::min<std::size_t>(ConsumeIntegral<std::uint8_t>() % (maxLength + 1), _size), '\0');
        Take(text.data(), text.size());
        return text;
    }
    template <typename T, std::size_t N>
    T PickValueInArray(const T (&values)[N]) {
        return values[ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }

private:
    void Take(void* out, std::size_t size) {
        const std::size_t taken = std::min(size, _size);
        if (taken > 0) std::memcpy(out, _data, taken);
        _data += taken;
        _size -= taken;
    }
    const std::uint8_t* _data;
    std::size_t _size;
};

const char* const kKeys[] = {"LinearLevelIndex", "MainWallet", "TotalPlayTime", "MainGun_UpgradeLevelIndex", "k"};

struct Files {
    Files() {
        engine::Log::SetConsoleThreshold(engine::LogSeverity::Exception);
        std::string pattern = (fs::temp_directory_path() / "vr-save-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        store = std::make_unique<engine::SqliteStore>(folder);
        if (!store->IsPersistent()) std::abort();
        if (sqlite3_open((folder / "save.db").c_str(), &raw) != SQLITE_OK) std::abort();
        sqlite3_busy_timeout(raw, 1000);
    }
    fs::path folder;
    std::unique_ptr<engine::SqliteStore> store;
    sqlite3* raw = nullptr;
};

// A row as a hand edit could leave it, bound rather than spliced so every byte reaches the file.
void WriteRawRow(sqlite3* db, Bytes& data) {
    const std::string key = kKeys[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
    static const char* const kTypes[] = {"int", "float", "text"};
    const std::string type = data.ConsumeBool() ? data.PickValueInArray(kTypes) : data.ConsumeRandomLengthString(8);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &statement,
                           nullptr) != SQLITE_OK) {
        std::abort();
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    switch (data.ConsumeIntegralInRange(0, 4)) {
        case 0: sqlite3_bind_int64(statement, 3, data.ConsumeIntegral<sqlite3_int64>()); break;
        case 1: sqlite3_bind_double(statement, 3, data.ConsumeFloatingPoint<double>()); break;
        case 2: {
            const std::string text = data.ConsumeRandomLengthString(64);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string bytes = data.ConsumeRandomLengthString(16);
            sqlite3_bind_blob(statement, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(statement, 3); break;
    }
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Files files;
    engine::KeyValueStore& store = *files.store;
    store.DeleteAll();
    Bytes data(bytes, size);
    for (int step = 0; step < 64 && data.remaining_bytes() > 0; ++step) {
        const std::string key = kKeys[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
        switch (data.ConsumeIntegralInRange(0, 8)) {
            case 0: WriteRawRow(files.raw, data); break;
            case 1: store.GetInt(key, data.ConsumeIntegral<int>()); break;
            case 2:
                if (!std::isfinite(store.GetFloat(key, 1.0f))) std::abort();
                break;
            case 3: store.GetString(key, "default"); break;
            case 4: {
                const int value = data.ConsumeIntegral<int>();
                store.SetInt(key, value);
                if (store.GetInt(key, ~value) != value) std::abort();
                break;
            }
            case 5: {
                const float before = store.GetFloat(key, 0.0f);
                const float value = data.ConsumeFloatingPoint<float>();
                store.SetFloat(key, value);
                // Refused when not finite: the key then keeps what it had.
                if (store.GetFloat(key, 0.0f) != (std::isfinite(value) ? value : before)) std::abort();
                break;
            }
            case 6: {
                const std::string value = data.ConsumeRandomLengthString(64);
                store.SetString(key, value);
                if (store.GetString(key, "") != value) std::abort();
                break;
            }
            case 7:
                store.DeleteKey(key);
                if (store.HasKey(key)) std::abort();
                break;
            default: store.DeleteAll(); break;
        }
    }
    return 0;
}
