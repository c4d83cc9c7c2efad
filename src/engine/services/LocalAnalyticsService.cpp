/*
 * Builds one JSON object per reported event and appends it to the log file as a line. Design and
 * marketing events go through NamedEvent, level events through LevelEvent, and Transaction fills
 * in its own fields. All of them start with NewLine and end in Append, the one place that writes
 * to the stream. The JSON type is the ordered one, so keys appear in the order they are assigned.
 * File errors are not returned to the caller; they only lead to the shared warning in WarnOnce.
 */
#include "engine/services/LocalAnalyticsService.h"

#include "engine/core/Log.h"

#include <chrono>
#include <ctime>
#include <random>

namespace engine {
namespace {

using nlohmann::ordered_json;

// Combines two random draws into one 64-bit number and pads it to 16 hex digits, so ids have equal
// length: draws of 1 and 2 give "0000000100000002".
std::string NewSessionId() {
    std::random_device device;
    // The cast must come before the shift, because shifting a 32-bit value by 32 is undefined.
    const std::uint64_t id = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return fmt::format("{:016x}", id);
}

std::string UtcNow() {
    using namespace std::chrono;
    // Seconds and milliseconds come from a single clock reading, so they cannot disagree around a
    // second's boundary: 1500 ms gives second 1 and fraction 500.
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, ms % 1000);
}

template <typename T>
ordered_json NamedValues(const std::vector<std::pair<std::string, T>>& values) {
    // Created explicitly as an object so that an empty list is written as {} and not null. For a
    // name that occurs twice, the later value replaces the earlier one.
    ordered_json object = ordered_json::object();
    for (const auto& [name, value] : values) object[name] = value;
    return object;
}

ordered_json ParametersJson(const AnalyticsParameters& parameters) {
    ordered_json object = {{"text", NamedValues(parameters.texts)},
                           {"int", NamedValues(parameters.integers)},
                           {"float", NamedValues(parameters.floats)}};
    if (parameters.customData) object["custom"] = *parameters.customData;
    return object;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file)
    : _path(std::move(file)), _session(NewSessionId()) {
    // With the error code a failed folder creation does not throw; it shows up as a failed open
    // below.
    std::error_code ec;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' from being
    // translated.
    _out.open(_path, std::ios::app | std::ios::binary);
    if (!_out.is_open()) WarnOnce("cannot be opened for writing; this run's events are not recorded");
}

void LocalAnalyticsService::DesignEvent(std::string_view eventName, int level, const AnalyticsParameters* parameters) {
    NamedEvent("design", eventName, level, parameters);
}

void LocalAnalyticsService::MarketingEvent(std::string_view eventName, int level,
                                           const AnalyticsParameters* parameters) {
    NamedEvent("marketing", eventName, level, parameters);
}

void LocalAnalyticsService::NamedEvent(std::string_view event, std::string_view eventName, int level,
                                       const AnalyticsParameters* parameters) {
    ordered_json line = NewLine(event);
    line["name"] = eventName;
    line["level"] = level;
    // A null pointer becomes JSON null, while parameters that are present but empty become three
    // empty groups.
    line["parameters"] = parameters ? ParametersJson(*parameters) : ordered_json();
    Append(line);
}

void LocalAnalyticsService::LevelStarted(int level, const AnalyticsParameters& parameters) {
    LevelEvent("level_started", level, parameters);
}

void LocalAnalyticsService::LevelCompleted(int level, const AnalyticsParameters& parameters) {
    LevelEvent("level_completed", level, parameters);
}

void LocalAnalyticsService::LevelFailed(int level, const AnalyticsParameters& parameters) {
    LevelEvent("level_failed", level, parameters);
}

void LocalAnalyticsService::Transaction(std::string_view type, int level, std::int64_t amount,
                                        std::int64_t finalAmount, std::string_view source) {
    ordered_json line = NewLine("transaction");
    line["type"] = type;
    line["level"] = level;
    line["amount"] = amount;
    line["finalAmount"] = finalAmount;
    line["source"] = source;
    Append(line);
}

ordered_json LocalAnalyticsService::NewLine(std::string_view event) const {
    // The library turns a list made up only of pairs with a string first into an object, not an
    // array.
    return {{"time", UtcNow()}, {"session", _session}, {"event", event}};
}

void LocalAnalyticsService::LevelEvent(std::string_view event, int level, const AnalyticsParameters& parameters) {
    ordered_json line = NewLine(event);
    line["level"] = level;
    line["parameters"] = ParametersJson(parameters);
    Append(line);
}

void LocalAnalyticsService::Append(const ordered_json& line) {
    if (!_out.is_open()) return;
    // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so
    // '\n' only ever ends an event. The default error handler would throw on invalid UTF-8.
    _out << line.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    // Flushing before the check lets a write error that buffering would hide show up for this
    // event.
    _out.flush();
    if (!_out) {
        WarnOnce("could not be written; events are missing from it");
        // A full disk may clear up later; the next event tries again without another warning.
        _out.clear();
    }
}

void LocalAnalyticsService::WarnOnce(std::string_view what) {
    if (_warned) return;
    _warned = true;
    Log::Warning("analytics: the event log {} {}", _path.string(), what);
}

}  // namespace engine
