/*
 * Serves typed settings from a JSON object that the constructor reads from a file. The getters
 * share one path: Find looks up the key, a Read helper tries to convert the value, and the default
 * is the fallback. A missing key gives the default silently, while a value that does not fit also
 * goes to WarnUnusable. The helpers accept some values written as strings, such as "12" or "true",
 * besides the native JSON types.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

using nlohmann::json;

// The whole text must be the number: "12abc" and " 12" are not numbers.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale, accepts no leading plus sign and reports overflow as an
    // error, so a number too large for T is refused and not cut short.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> ReadBool(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // tolower is undefined for negative char values, hence the step through unsigned char. "TRUE"
    // is accepted this way; "1" and the number 1 are not bools.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<double> ReadReal(const json& value) {
    std::optional<double> number;
    if (value.is_number()) number = value.get<double>();
    else if (value.is_string()) number = ParseWhole<double>(value.get<std::string>());
    // Needed for strings: from_chars reads "inf" and "nan" as valid doubles.
    if (number && !std::isfinite(*number)) return std::nullopt;
    return number;
}

// A whole number inside [T's lowest, T's highest].
template <typename T>
std::optional<T> ReadInteger(const json& value) {
    constexpr auto lowest = std::numeric_limits<T>::lowest();
    constexpr auto highest = std::numeric_limits<T>::max();
    // This test comes first because is_number_integer is true for unsigned values too; reading
    // 2^63 as a signed 64-bit number would turn it negative.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // For int, 3000000000 is above 2147483647 and is refused; the 64-bit kind accepts it.
        if (n > static_cast<std::uint64_t>(highest)) return std::nullopt;
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < lowest || n > highest) return std::nullopt;
        return static_cast<T>(n);
    }
    if (value.is_string()) {
        // Strings must be written as plain integers: "3.0" stops at the point and is refused,
        // although the JSON number 3.0 is accepted below.
        if (auto n = ParseWhole<std::int64_t>(value.get<std::string>())) {
            if (*n < lowest || *n > highest) return std::nullopt;
            return static_cast<T>(*n);
        }
    }
    // 3.0 is a whole number; 3.5 and 1e30 are not usable as integers. The bounds are compared as
    // doubles: 2^63 itself is already out of range for the 64-bit kind.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The upper bound is the negated lowest value because the highest 64-bit integer has no
        // exact double: it rounds up to 2^63, and comparing with <= would let 2^63 through to a
        // cast that cannot hold it.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lowest) &&
            d < -static_cast<double>(lowest)) {
            const auto n = static_cast<std::int64_t>(d);
            if (n >= lowest && n <= highest) return static_cast<T>(n);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    // A number is returned as its JSON text, so 3 gives "3". Bools, null, arrays and objects are
    // refused.
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(std::filesystem::path file) : _file(std::move(file)) { Load(); }

// Every failure returns before _values is assigned, so only a checked object ever replaces it.
void LocalRemoteConfigService::Load() {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as missing and does not throw.
    if (!std::filesystem::exists(_file, ec)) {
        Log::Info("remote config: no file at {}; no remote values", _file.string());
        return;
    }
    json parsed;
    try {
        parsed = JsonFile::Read(_file);
    } catch (const ContentError& error) {
        Log::Warning("remote config: {}; no remote values", error.what());
        return;
    }
    // An array or a bare number is valid JSON too, but Find and Keys need string keys.
    if (!parsed.is_object()) {
        Log::Warning("remote config: {} is not a JSON object of key/value pairs; no remote values", _file.string());
        return;
    }
    _values = std::move(parsed);
    // The count has to come from _values, since `parsed` has been moved from.
    Log::Info("remote config: {} values read from {}", _values.size(), _file.string());
}

// The pointer refers into _values and is valid only while that stays unchanged. A key holding null
// is found, so it leads to a warning and not to the silent default.
const nlohmann::json* LocalRemoteConfigService::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

void LocalRemoteConfigService::WarnUnusable(std::string_view key, const nlohmann::json& value, std::string_view kind,
                                            std::string_view defaultText) const {
    // Keys are remembered regardless of the kind asked for: after a warning from GetBool, a
    // failing GetInt on the same key stays silent.
    if (!_warnedKeys.emplace(key).second) return;
    // A value may be a whole document: the warning shows its start.
    constexpr std::size_t kShown = 80;
    std::string shown = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    Log::Warning("remote config: \"{}\" in {} holds {}, which is not {}; the default {} is used", key,
                 _file.string(), shown, kind, defaultText);
}

bool LocalRemoteConfigService::GetBool(std::string_view key, bool defaultValue) const {
    const json* value = Find(key);
    if (!value) return defaultValue;
    // The condition tests whether a value was read, not the bool itself, so a stored false is
    // returned and not replaced by the default.
    if (auto b = ReadBool(*value)) return *b;
    WarnUnusable(key, *value, "a bool", defaultValue ? "true" : "false");
    return defaultValue;
}

int LocalRemoteConfigService::GetInt(std::string_view key, int defaultValue) const {
    const json* value = Find(key);
    if (!value) return defaultValue;
    if (auto n = ReadInteger<int>(*value)) return *n;
    WarnUnusable(key, *value, "a 32-bit integer", fmt::format("{}", defaultValue));
    return defaultValue;
}

std::int64_t LocalRemoteConfigService::GetLong(std::string_view key, std::int64_t defaultValue) const {
    const json* value = Find(key);
    if (!value) return defaultValue;
    if (auto n = ReadInteger<std::int64_t>(*value)) return *n;
    WarnUnusable(key, *value, "a 64-bit integer", fmt::format("{}", defaultValue));
    return defaultValue;
}

float LocalRemoteConfigService::GetFloat(std::string_view key, float defaultValue) const {
    const json* value = Find(key);
    if (!value) return defaultValue;
    // The size is checked before the cast: 1e39 is a finite double but beyond the float range, so
    // it gives the default.
    if (auto d = ReadReal(*value); d && std::fabs(*d) <= std::numeric_limits<float>::max()) {
        return static_cast<float>(*d);
    }
    WarnUnusable(key, *value, "a 32-bit float", fmt::format("{}", defaultValue));
    return defaultValue;
}

double LocalRemoteConfigService::GetDouble(std::string_view key, double defaultValue) const {
    const json* value = Find(key);
    if (!value) return defaultValue;
    if (auto d = ReadReal(*value)) return *d;
    WarnUnusable(key, *value, "a number", fmt::format("{}", defaultValue));
    return defaultValue;
}

std::string LocalRemoteConfigService::GetString(std::string_view key, std::string_view defaultValue) const {
    const json* value = Find(key);
    if (!value) return std::string(defaultValue);
    if (auto text = ReadText(*value)) return *text;
    WarnUnusable(key, *value, "a text", fmt::format("\"{}\"", defaultValue));
    return std::string(defaultValue);
}

std::vector<std::string> LocalRemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    // The JSON object keeps its keys sorted, so this is alphabetical order and not the order in
    // the file.
    for (auto it = _values.begin(); it != _values.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace engine
