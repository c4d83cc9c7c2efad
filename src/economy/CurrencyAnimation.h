#pragma once
// How the currency display shows a change of the wallet.

#include <cstdint>

enum class CurrencyAnimation : std::int32_t {
    None = 0,   // the display just shows the new amount
    Text = 1,   // a light counting animation of the display
    Blast = 2,  // currency particles fly from a screen point to the display
};
