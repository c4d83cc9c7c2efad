#pragma once
// The persistent key-value store the game keeps its progress in: typed int / float / text
// values under text keys. Callers read and write through it on every access and keep no copy,
// so every implementation answers from its own storage each time (SqliteStore from the copy in
// memory it keeps of its file).
//
// Types follow PlayerPrefs: a key holds one value, and setting a key replaces its value and its
// type. A save is outside input, though (edited by hand, written by an older build), so a getter
// takes any stored value that converts to its type without losing it: the text "12" or the real
// 12.0 read as the int 12, an int as its decimal text. A whole number beyond the int range is
// clamped to it, a number read as a float is rounded to the nearest float when it lies within
// the float range. A value that cannot be read as asked (text that is no number, 2.5 as an int,
// 1e308 as a float, an empty or binary cell) gives the caller's default with a warning, and the
// store keeps the row aside first, so the game's next write never overwrites it unseen. HasKey
// is true for a key of any type.
//
// A float that is not finite is never written: the call is refused with a warning and the key
// keeps its value.
//
// Implementations only store, fetch and keep aside one value (Read/Write/KeepAside); the typed
// accessors and their rules live here once, so every store behaves the same. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    // What a store holds, as wide as it holds it: a stored 64-bit whole number or double stays
    // one until a getter converts it. monostate is a value of no usable kind (NULL, binary).
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    KeyValueStore() { Changed(); }
    virtual ~KeyValueStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The stored value as it is, of whichever type; nothing when the key is absent.
    std::optional<Value> Find(std::string_view key) const { return Read(key); }
    // Every key held, in byte order, so that a walk over the store is the same on every run.
    virtual std::vector<std::string> Keys() const = 0;

    // Moves on with every write, deletion or value kept aside through this store, to a number
    // that no store of this run has had: a reader that keeps what it read compares the number
    // it saw then with this one to know whether reading again could tell it anything new.
    std::uint64_t Revision() const { return _revision; }

    virtual bool HasKey(std::string_view key) const = 0;
    // Deleting a missing key does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change made so far outlast a crash of the program. A store that keeps each
    // change so at once, or keeps nothing past its life, has nothing to do.
    virtual void Save() {}

protected:
    // The stored value, or nothing when the key is absent (or cannot be read).
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    // Stores the value and its type at once; failures are logged, never thrown.
    virtual void Write(std::string_view key, const Value& value) = 0;
    // Moves the key's row out of the way, kept where a person can still find it; the key is
    // absent afterwards.
    virtual void KeepAside(std::string_view key, std::string_view reason) = 0;
    // Implementations of DeleteKey and DeleteAll call it once they changed something.
    void Changed();

private:
    // A value that came back clamped or rounded: said once per key and run, not on every read.
    void WarnOnce(std::string_view key, std::string_view message);
    void Refuse(std::string_view key, const Value& stored, std::string_view asked);

    std::set<std::string, std::less<>> _warned;
    std::uint64_t _revision;
};

}  // namespace engine
