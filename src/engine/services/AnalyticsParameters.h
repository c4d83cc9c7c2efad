#pragma once
// The publisher SDK's parameter object for one analytics event: named text, integer and
// floating values, each kind its own name space and kept in the order its names were first set,
// plus one free-form custom text. The game's own parameter bag (with its limit of four values
// per kind) converts into this; the service writes whatever it is given.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsParameters {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int>> integers;
    std::vector<std::pair<std::string, double>> floats;
    std::optional<std::string> customData;
};

}  // namespace engine
