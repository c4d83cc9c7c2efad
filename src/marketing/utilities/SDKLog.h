#pragma once
// The marketing layer's log: every line goes through the engine's log, formatted as
//
//     [Vantor-INFO][120] | MarketingManager initialized.
//
// (the level word, the frame count, the message, one trailing blank), and only when the layer's
// level allows it: Debug lines above 7, Info above 3, Warning above 1, Error and Exception above
// 0. Editor lines are always written. The level starts at Error; the marketing manager sets the
// configured one at start-up.
//
//     SDKLog::Info("Level {} prepared. Session level {}.", level, sessionLevel);

#include "marketing/utilities/LogLevel.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

namespace VantorGames::Marketing::Utilities {

class SDKLog {
public:
    static Utilities::LogLevel LogLevel() { return _logLevel; }
    // `force` changes nothing; callers pass it to say the level is meant to override.
    static void SetLogLevel(Utilities::LogLevel level, bool force);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        if (Allows(7)) Write(Kind::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (Allows(3)) Write(Kind::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        if (Allows(1)) Write(Kind::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        if (Allows(0)) Write(Kind::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Editor(fmt::format_string<Args...> format, Args&&... args) {
        Write(Kind::Editor, fmt::format(format, std::forward<Args>(args)...));
    }
    // Written unformatted to the engine's exception log; null stands for an absent exception.
    static void Exception(const std::exception* exception);

    // "[Vantor-{level}][{frame}] | {message} ".
    static std::string Format(std::string_view level, std::string_view message);

private:
    enum class Kind { Debug, Info, Warning, Error, Editor };

    static bool Allows(int above) { return static_cast<int>(_logLevel) > above; }
    static void Write(Kind kind, std::string_view message);

    static inline Utilities::LogLevel _logLevel = Utilities::LogLevel::Error;
};

}  // namespace VantorGames::Marketing::Utilities
