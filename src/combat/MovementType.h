#pragma once
// How an obstacle kind moves, as each kind reports it; nothing in the game branches on it.

#include <cstdint>

enum class MovementType : std::int32_t {
    None = 0,
    Dynamic = 1,
    Static = 2,
};
