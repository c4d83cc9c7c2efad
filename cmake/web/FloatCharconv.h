#pragma once
// Floating-point std::to_chars and std::from_chars for the web build. Emscripten's libc++ 13
// has only the integer ones, and the engine reads and writes numbers through them so that no
// locale ever changes a save or a config. Included into every source of the web build by the
// compiler (-include); the native build uses its standard library's own.
//
// Reading is fast_float's, which follows from_chars to the letter. Writing gives the shortest
// digits that read back to the same value, laid out in fixed or scientific notation the way
// the standard asks ("0.1", "100000000376832" for 1e14f, "1e+15").

#ifdef __cplusplus

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fast_float/fast_float.h>
#include <limits>
#include <string>
#include <system_error>

namespace vr_web_charconv {

// The shortest "d.ddde±XX" that reads back to `value` (finite, not negative).
template <typename T>
std::string ShortestScientific(T value) {
    char buffer[64];
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        T back{};
        fast_float::from_chars(buffer, buffer + std::strlen(buffer), back);
        if (back == value) break;
    }
    return buffer;
}

// The fixed notation of `value` (finite, not negative) whose shortest digits are `scientific`.
// Of equally short texts the standard takes the nearest to the value: a whole number is
// written exactly (1e14f is "100000000376832"); otherwise the same digits, the point moved.
template <typename T>
std::string ScientificToFixed(T value, const std::string& scientific) {
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        std::string exact(static_cast<std::size_t>(exponent) + 2, '\0');
        const int length = std::snprintf(exact.data(), exact.size(), "%.0f", static_cast<double>(value));
        exact.resize(static_cast<std::size_t>(length));
        return exact;
    }
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        const std::string scientific = ShortestScientific(std::fabs(value));
        if (format == std::chars_format::scientific) {
            text = scientific;
        } else if (format == std::chars_format::fixed) {
            text = ScientificToFixed(std::fabs(value), scientific);
        } else {
            // Plain or general: whichever is shorter, fixed on a tie.
            const std::string fixed = ScientificToFixed(std::fabs(value), scientific);
            text = fixed.size() <= scientific.size() ? fixed : scientific;
        }
        if (std::signbit(value)) text.insert(text.begin(), '-');
    }
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format format) {
    fast_float::chars_format f = fast_float::chars_format::general;
    if (format == std::chars_format::fixed) f = fast_float::chars_format::fixed;
    if (format == std::chars_format::scientific) f = fast_float::chars_format::scientific;
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed, f);
    if (result.ec != std::errc{}) return {result.ptr, result.ec};
    // fast_float rounds an overflow to infinity where the standard reports it; "inf" itself reads.
    if (std::isinf(parsed)) {
        const char* p = first;
        if (p != last && *p == '-') ++p;
        if (p == last || (*p != 'i' && *p != 'I')) return {result.ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {result.ptr, std::errc{}};
}

}  // namespace vr_web_charconv

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return vr_web_charconv::ToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return vr_web_charconv::ToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return vr_web_charconv::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return vr_web_charconv::ToChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return vr_web_charconv::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return vr_web_charconv::FromChars(first, last, value, format);
}

}  // namespace std

#endif
