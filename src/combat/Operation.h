#pragma once
// What a modifier does to the running value of a ModifierValue.

#include <cstdint>

namespace VantorGames::Utilities::ModifierValue {

enum class Operation : std::int32_t {
    Add = 0,       // v + operand
    Multiply = 1,  // v × operand
};

}  // namespace VantorGames::Utilities::ModifierValue
