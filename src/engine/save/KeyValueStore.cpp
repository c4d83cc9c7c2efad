#include "engine/save/KeyValueStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A number written out in full, nothing before or after it ("12", "-3.5"; not " 12" or "12abc").
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A stored number as a double, whichever kind it was kept as; text only when it is a number.
std::optional<double> AsNumber(const KeyValueStore::Value& stored) {
    if (const auto* whole = std::get_if<std::int64_t>(&stored)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&stored)) return *real;
    if (const auto* text = std::get_if<std::string>(&stored)) return ParseWhole<double>(*text);
    return std::nullopt;
}

// A stored value as a whole number when it is one exactly: 12, 12.0, "12" and "12.0" alike.
std::optional<std::int64_t> AsWhole(const KeyValueStore::Value& stored) {
    if (const auto* whole = std::get_if<std::int64_t>(&stored)) return *whole;
    if (const auto* text = std::get_if<std::string>(&stored)) {
        if (std::optional<std::int64_t> whole = ParseWhole<std::int64_t>(*text)) return whole;
    }
    const std::optional<double> number = AsNumber(stored);
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    // Integral reals beyond 64 bits saturate, like any other number too large for an int.
    constexpr double limit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(*number, -limit, limit));
}

std::string Describe(const KeyValueStore::Value& stored) {
    if (const auto* whole = std::get_if<std::int64_t>(&stored)) return fmt::format("the whole number {}", *whole);
    if (const auto* real = std::get_if<double>(&stored)) return fmt::format("the number {}", *real);
    if (const auto* text = std::get_if<std::string>(&stored)) {
        // Enough to recognise it in a log, never a whole blob of text.
        constexpr std::size_t shown = 40;
        return text->size() <= shown ? fmt::format("the text \"{}\"", *text)
                                     : fmt::format("a text of {} bytes", text->size());
    }
    return "no readable value";
}

}  // namespace

void KeyValueStore::Changed() {
    // One sequence for every store, so that a reader never mistakes one store for another.
    static std::uint64_t lastRevision = 0;
    _revision = ++lastRevision;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const std::optional<Value> stored = Read(key);
    if (!stored) return defaultValue;
    const std::optional<std::int64_t> whole = AsWhole(*stored);
    if (!whole) {
        Refuse(key, *stored, "a whole number");
        return defaultValue;
    }
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    if (*whole < low || *whole > high) {
        const int clamped = static_cast<int>(std::clamp(*whole, low, high));
        WarnOnce(key, fmt::format("holds {}, beyond the range of a whole number; read as {}", *whole, clamped));
        return clamped;
    }
    return static_cast<int>(*whole);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    const std::optional<Value> stored = Read(key);
    if (!stored) return defaultValue;
    const std::optional<double> number = AsNumber(*stored);
    if (!number || !std::isfinite(*number) || std::abs(*number) > std::numeric_limits<float>::max()) {
        Refuse(key, *stored, "a finite float");
        return defaultValue;
    }
    return static_cast<float>(*number);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::optional<Value> stored = Read(key);
    if (!stored) return std::string(defaultValue);
    if (const auto* text = std::get_if<std::string>(&*stored)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&*stored)) return std::to_string(*whole);
    // The shortest text that reads back as the same double.
    if (const auto* real = std::get_if<double>(&*stored); real && std::isfinite(*real)) return fmt::format("{}", *real);
    Refuse(key, *stored, "text");
    return std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Write(key, Value(std::int64_t{value}));
    Changed();
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("save: refused to write {} as '{}'; the key keeps its value", value, key);
        return;
    }
    Write(key, Value(static_cast<double>(value)));
    Changed();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
    Changed();
}

void KeyValueStore::WarnOnce(std::string_view key, std::string_view message) {
    if (_warned.find(key) != _warned.end()) return;
    _warned.emplace(key);
    Log::Warning("save: '{}' {}", key, message);
}

void KeyValueStore::Refuse(std::string_view key, const Value& stored, std::string_view asked) {
    const std::string reason = fmt::format("holds {}, which is not {}", Describe(stored), asked);
    Log::Warning("save: '{}' {}; kept that value aside and read the default instead", key, reason);
    KeepAside(key, reason);
    Changed();
}

}  // namespace engine
