/*
 * Sends each line to up to three places in turn: standard error if it reaches the threshold, the
 * log file if one is open, then every listener. They share one LogState, built on first use, so
 * logging works before any set-up call. The sinks are spdlog's single-threaded kind and nothing
 * here locks, so calls must not overlap between threads.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    LogSeverity consoleThreshold = LogSeverity::Plain;
    std::map<std::uint64_t, Log::Listener> listeners;
    std::uint64_t nextToken = 1;

    LogState() {
        console = std::make_shared<spdlog::logger>("volleyrun", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("[%l] %v");
        // The logger's own default level would drop debug lines; this leaves the choice to
        // consoleThreshold alone.
        console->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Debug: return spdlog::level::debug;
        case LogSeverity::Plain: return spdlog::level::info;
        case LogSeverity::Warning: return spdlog::level::warn;
        case LogSeverity::Error: return spdlog::level::err;
        case LogSeverity::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogSeverity severity, std::string_view message) {
    LogState& state = State();
    if (severity >= state.consoleThreshold) {
        state.console->log(ToSpd(severity), message);
    }
    if (state.file) {
        state.file->log(ToSpd(severity), message);
        state.file->flush();
    }
    // A listener may remove itself while being told; walk a copy of the keys.
    auto listeners = state.listeners;
    // A listener removed by another during this walk still gets this message.
    for (auto& [token, listener] : listeners) {
        listener(severity, message);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    try {
        // The false opens the file for appending, so lines from earlier runs stay.
        State().file = std::make_shared<spdlog::logger>(
            "volleyrun-file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string(), false));
        State().file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        State().file->set_level(spdlog::level::trace);
    } catch (const spdlog::spdlog_ex& e) {
        // Drops any earlier file too, so the warning below goes to no file.
        State().file.reset();
        Write(LogSeverity::Warning, fmt::format("cannot open log file {}: {}", path.string(), e.what()));
    }
}

void Log::SetConsoleThreshold(LogSeverity minimum) { State().consoleThreshold = minimum; }

std::uint64_t Log::AddListener(Listener listener) {
    LogState& state = State();
    // Tokens are not reused, so a stale one can't remove a newer listener.
    std::uint64_t token = state.nextToken++;
    state.listeners.emplace(token, std::move(listener));
    return token;
}

void Log::RemoveListener(std::uint64_t token) { State().listeners.erase(token); }

}  // namespace engine
