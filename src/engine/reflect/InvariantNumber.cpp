/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale.
 * Formatting picks fixed or scientific notation by magnitude, and parsing accepts a text only if
 * all of it is consumed.
 */
#include "engine/reflect/InvariantNumber.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <typename T>
std::string FormatReal(T value) {
    char buffer[64];
    const T magnitude = std::fabs(value);
    // Zero is tested apart because it lies below 1e-5 and would otherwise print as "0E+00". The
    // upper bound also keeps fixed notation short enough for the buffer, where 1e300 would need
    // 301 digits.
    const bool plain = magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e15));
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        // In a finite number the only letter is the exponent's, so nothing else changes.
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace

std::string FormatInvariant(float value) { return FormatReal(value); }
std::string FormatInvariant(double value) { return FormatReal(value); }
std::string FormatInvariant(std::int64_t value) { return std::to_string(value); }

template <typename T>
std::optional<T> ParseInvariant(std::string_view text) {
    // from_chars takes a leading minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars would read "+-1" as -1 once the plus is gone; two signs are no number.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        // from_chars itself accepts words such as "inf" and "nan".
        if (result.ec == std::errc{} && !std::isfinite(value)) return std::nullopt;
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // Stopping early is a failure too: "1.5" read as int stops at the point and is refused.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The template's body exists only in this source file, so a further number type needs an
// instantiation here as well as its extern declaration in the header.
template std::optional<int> ParseInvariant<int>(std::string_view);
template std::optional<std::int64_t> ParseInvariant<std::int64_t>(std::string_view);
template std::optional<float> ParseInvariant<float>(std::string_view);
template std::optional<double> ParseInvariant<double>(std::string_view);

}  // namespace engine
