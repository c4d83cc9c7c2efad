#pragma once
// The kinds of gun that have levels of their own. The game has one: the main gun, which the
// character carries and whose clones make up the rest of the row.

#include "engine/reflect/EnumDescriptor.h"

#include <cstdint>

enum class GunType : std::int32_t { None = 0, Main = 1 };

inline void DescribeEnum(engine::EnumDescriptor<GunType>& d) {
    d.Value("None", GunType::None).Value("Main", GunType::Main);
}
