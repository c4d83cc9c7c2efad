#pragma once
// The game's log: five severities, written to standard error (standard output is kept for the
// headless run's machine-readable lines) and, once a folder is set, to a log file there.
// Debug lines (one per haptic pulse, per analytics event...) go to the file only, so a headless
// run's standard error keeps to what a person should read. Listeners see every line.

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Debug, Plain, Warning, Error, Exception };

class Log {
public:
    using Listener = std::function<void(LogSeverity, std::string_view)>;

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogSeverity::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogSeverity::Plain, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogSeverity::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogSeverity::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Exception(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogSeverity::Exception, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogSeverity severity, std::string_view message);

    // Adds a file sink at `path` (created with its folders); earlier file sinks are replaced.
    static void SetFile(const std::filesystem::path& path);
    // Lines below this severity are not written to standard error (listeners and the file still
    // see them); Plain unless changed.
    static void SetConsoleThreshold(LogSeverity minimum);

    // Returns a token for RemoveListener.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t token);
};

}  // namespace engine
