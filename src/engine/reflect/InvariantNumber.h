#pragma once
// Numbers as text independent of any locale: a point as decimal separator, no grouping, the
// shortest text that reads back to the same value. Remote configuration sends arrays as such
// texts, and floats are written to JSON through them so 0.1f stays "0.1".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Plain decimals for magnitudes from 1e-5 up to 1e15, "1E+15"/"1E-06" style outside them.
std::string FormatInvariant(float value);
std::string FormatInvariant(double value);
std::string FormatInvariant(std::int64_t value);

// The whole text must be the number (a leading '+' is allowed). Infinities, NaN and values
// out of the type's range are refused.
template <typename T>
std::optional<T> ParseInvariant(std::string_view text);

extern template std::optional<int> ParseInvariant<int>(std::string_view);
extern template std::optional<std::int64_t> ParseInvariant<std::int64_t>(std::string_view);
extern template std::optional<float> ParseInvariant<float>(std::string_view);
extern template std::optional<double> ParseInvariant<double>(std::string_view);

}  // namespace engine
