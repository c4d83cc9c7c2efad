#pragma once
// Where the currency icon stands relative to the number in a wallet text.

#include <cstdint>

enum class IconPlacement : std::int32_t {
    Before = 0,
    After = 1,
};
