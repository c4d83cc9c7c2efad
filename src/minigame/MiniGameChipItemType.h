#pragma once
// The chip kinds by name, zero-based. Nothing reads it: a chip's tier is its SkillTier.

#include <cstdint>

enum class MiniGameChipItemType : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
