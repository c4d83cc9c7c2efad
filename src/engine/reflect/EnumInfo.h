#pragma once
// The registered names of one enumeration, in registration order. JSON accepts either the name
// or the number; the debug panel lists the names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EnumInfo {
public:
    struct Entry {
        std::string name;
        std::int64_t value;
    };

    void Add(std::string name, std::int64_t value) { _entries.push_back({std::move(name), value}); }

    const std::vector<Entry>& Entries() const { return _entries; }
    std::optional<std::int64_t> ValueOf(std::string_view name) const;
    // The first name registered for the value, or nullptr.
    const std::string* NameOf(std::int64_t value) const;
    // "None, Common, Rare", for messages.
    std::string NameList() const;

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
