#pragma once
// The persistent key-value store the game keeps its progress in: typed int / float / text
// values under text keys. Callers read and write through it on every access and keep no copy,
// so every implementation answers from its own storage each time.
//
// Types follow PlayerPrefs: a key holds exactly one value of one type. Setting a key replaces
// its value and its type. Reading a key with another getter than the one of its stored type
// (GetInt on a float, GetString on an int, ...) returns the caller's default, never a converted
// value; HasKey is true for a key of any type.
//
// Implementations only store and fetch one value (Read/Write); the typed accessors and their
// type rule live here once, so every store behaves the same. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    // The held alternative is the stored type.
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The stored value as it is, of whichever type; nothing when the key is absent.
    std::optional<Value> Find(std::string_view key) const { return Read(key); }
    // Every key held, in byte order, so that a walk over the store is the same on every run.
    virtual std::vector<std::string> Keys() const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // Deleting a missing key does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

protected:
    // The stored value, or nothing when the key is absent (or cannot be read).
    virtual std::optional<Value> Read(std::string_view key) const = 0;
    // Stores the value and its type at once; failures are logged, never thrown.
    virtual void Write(std::string_view key, const Value& value) = 0;
};

}  // namespace engine
