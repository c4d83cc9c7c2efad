/*
 * Translates between names and values by scanning the entries in registration order, so the first
 * match wins when a name or value repeats.
 */
#include "engine/reflect/EnumInfo.h"

namespace engine {

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const Entry& e : _entries) {
        if (e.name == name) return e.value;
    }
    return std::nullopt;
}

const std::string* EnumInfo::NameOf(std::int64_t value) const {
    for (const Entry& e : _entries) {
        // Points into the table, so a later Add may invalidate it.
        if (e.value == value) return &e.name;
    }
    return nullptr;
}

std::string EnumInfo::NameList() const {
    std::string list;
    for (const Entry& e : _entries) {
        if (!list.empty()) list += ", ";
        list += e.name;
    }
    return list;
}

}  // namespace engine
