#pragma once
// The bullet formations of the formation skills, by name. Nothing branches on it: a
// formation's shape is its list of muzzle offsets.

#include <cstdint>

enum class ProjectileFormation : std::int32_t { Single = 1, Dual = 2, Stack = 4, Multi = 8 };
