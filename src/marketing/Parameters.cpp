/*
 * Fills a parameter bag through one shared helper, which overwrites a known key in place or
 * appends a new one. A refused value is logged and the bag returned unchanged, so a chain of calls
 * carries on.
 */
#include "marketing/Parameters.h"

#include "engine/core/Log.h"

namespace VantorGames::Marketing {

namespace {

template <typename V>
bool Store(std::vector<std::pair<std::string, V>>& values, std::string_view key, V value) {
    // The limit counts entries: a full kind refuses even a key it already holds.
    if (values.size() >= Parameters::MaxValuesPerKind) return false;
    // Overwriting in place keeps the key's position: with a=1, b=2 held, setting a to 5 gives a=5,
    // b=2.
    for (auto& [k, v] : values) {
        if (k == key) {
            v = std::move(value);
            return true;
        }
    }
    values.emplace_back(std::string(key), std::move(value));
    return true;
}

}  // namespace

Parameters& Parameters::Set(std::string_view key, std::string_view value) {
    if (!Store(_stringVals, key, std::string(value))) {
        engine::Log::Error("You cannot set more than 4 string values for event parameters.");
    }
    return *this;
}

Parameters& Parameters::Set(std::string_view key, int value) {
    if (!Store(_intVals, key, value)) engine::Log::Error("You cannot set more than 4 integer values for event parameters.");
    return *this;
}

Parameters& Parameters::Set(std::string_view key, double value) {
    if (!Store(_doubleVals, key, value)) {
        engine::Log::Error("You cannot set more than 4 floating values for event parameters.");
    }
    return *this;
}

// Replaces the earlier custom text; the limit of four does not apply.
Parameters& Parameters::CustomString(std::string data) {
    _customData = std::move(data);
    return *this;
}

}  // namespace VantorGames::Marketing
