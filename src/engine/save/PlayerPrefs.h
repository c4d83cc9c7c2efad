#pragma once
// The process-wide persistent store the game reads and writes its progress through (on every
// access, no cache). The app installs the SQLite store at start-up; tests install a
// MemoryStore. Before any store is installed an in-memory one serves, so nothing crashes.

#include "engine/save/KeyValueStore.h"

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Not owned; must outlive its use. nullptr restores the built-in in-memory store.
    static void UseStore(KeyValueStore* store);
    static KeyValueStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
};

}  // namespace engine
