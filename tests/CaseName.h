#pragma once
// Names for the cases of parameterised tests, so ctest lists "Suite.Test/NotAnObject" rather
// than a dump of the parameter's bytes (which also changed from build to build with the
// addresses inside it). A name is made of the letters and digits of its text: words start with
// a capital, a point between digits becomes '_', a minus before a digit becomes "Minus".
//
//     CaseName("not an object")                 NotAnObject
//     CaseName(fmt::format("{:g}x", 0.5))       0_5x

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test {

inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isalnum(c) || c == '_') {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else if (c == '.' && digitNext && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += '_';
        } else if (c == '-' && digitNext) {
            name += "Minus";
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Case" : name;
}

// A gtest name generator: `describe` turns a case into the text its name is made of.
template <typename Param, typename Describe>
auto NamedBy(Describe describe) {
    return [describe](const ::testing::TestParamInfo<Param>& info) { return CaseName(describe(info.param)); };
}

}  // namespace test
