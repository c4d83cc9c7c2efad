#pragma once
// The bag of parameters every analytics report takes: up to four text, four integer and four
// floating values by name (each kind its own name space, kept in the order the names were first
// set) and one free-form custom text. Built with chained calls:
//
//     Parameters::New().Set("activity_name", origin).Set("IsFromMissed", "False")

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VantorGames::Marketing {

class Parameters {
public:
    static constexpr std::size_t MaxValuesPerKind = 4;

    static Parameters New() { return {}; }

    // Stores the value (replacing one under the same key) while its kind holds fewer than four
    // entries; past that nothing is stored and an error is logged.
    Parameters& Set(std::string_view key, std::string_view value);
    Parameters& Set(std::string_view key, const char* value) { return Set(key, std::string_view(value)); }
    Parameters& Set(std::string_view key, int value);
    Parameters& Set(std::string_view key, double value);
    Parameters& CustomString(std::string data);

    const std::vector<std::pair<std::string, std::string>>& stringVals() const { return _stringVals; }
    const std::vector<std::pair<std::string, int>>& intVals() const { return _intVals; }
    const std::vector<std::pair<std::string, double>>& doubleVals() const { return _doubleVals; }
    const std::optional<std::string>& customData() const { return _customData; }

private:
    std::vector<std::pair<std::string, std::string>> _stringVals;
    std::vector<std::pair<std::string, int>> _intVals;
    std::vector<std::pair<std::string, double>> _doubleVals;
    std::optional<std::string> _customData;
};

}  // namespace VantorGames::Marketing
