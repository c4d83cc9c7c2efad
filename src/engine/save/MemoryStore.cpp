/*
 * Answers reads and writes from an ordered map that goes away with the object. The base class's
 * typed getters and setters arrive here through Read, Write and KeepAside; a value kept aside
 * leaves the map for a separate list.
 */
#include "engine/save/MemoryStore.h"

namespace engine {

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

bool MemoryStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
        // Deleting a missing key leaves the revision alone, as nothing a reader saved has changed.
        Changed();
    }
}

void MemoryStore::DeleteAll() {
    _values.clear();
    Changed();
}

std::optional<KeyValueStore::Value> MemoryStore::Read(std::string_view key) const {
    if (auto it = _values.find(key); it != _values.end()) {
        return it->second;
    }
    return std::nullopt;
}

// Does not call Changed() itself: the base class's setters do so after each write.
void MemoryStore::Write(std::string_view key, const Value& value) {
    if (auto it = _values.find(key); it != _values.end()) {
        it->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
}

void MemoryStore::KeepAside(std::string_view key, std::string_view reason) {
    if (auto it = _values.find(key); it != _values.end()) {
        // Copied before the erase, which destroys the key and value that the iterator refers to.
        _keptAside.push_back({it->first, it->second, std::string(reason)});
        _values.erase(it);
    }
}

}  // namespace engine
