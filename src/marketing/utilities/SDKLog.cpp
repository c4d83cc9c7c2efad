#include "marketing/utilities/SDKLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace VantorGames::Marketing::Utilities {

void SDKLog::SetLogLevel(Utilities::LogLevel level, bool /*force*/) { _logLevel = level; }

void SDKLog::Exception(const std::exception* exception) {
    if (!Allows(0)) return;
    if (exception) {
        engine::Log::Exception("{}", exception->what());
    } else {
        engine::Log::Exception("an absent exception was logged");
    }
}

std::string SDKLog::Format(std::string_view level, std::string_view message) {
    return fmt::format("[Vantor-{}][{}] | {} ", level, engine::Time::frameCount(), message);
}

void SDKLog::Write(Kind kind, std::string_view message) {
    // The layer's information lines come with every event and state change: the log file keeps
    // them, standard error only gets its warnings and errors.
    switch (kind) {
        case Kind::Debug: engine::Log::Write(engine::LogSeverity::Debug, Format("DEBUG", message)); break;
        case Kind::Info: engine::Log::Write(engine::LogSeverity::Debug, Format("INFO", message)); break;
        case Kind::Warning: engine::Log::Write(engine::LogSeverity::Warning, Format("WARNING", message)); break;
        case Kind::Error: engine::Log::Write(engine::LogSeverity::Error, Format("ERROR", message)); break;
        case Kind::Editor: engine::Log::Write(engine::LogSeverity::Plain, Format("EDITOR", message)); break;
    }
}

}  // namespace VantorGames::Marketing::Utilities
