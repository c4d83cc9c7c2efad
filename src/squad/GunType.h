#pragma once
// The kinds of gun; this game has only the character's main gun.

#include <cstdint>

enum class GunType : std::int32_t { None = 0, Main = 1 };
