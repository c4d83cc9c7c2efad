#pragma once
// How much the marketing layer writes to the log. The levels compare as numbers, not as bits:
// a level of 3 writes errors and warnings but not info.

#include "engine/reflect/EnumDescriptor.h"

#include <cstdint>

namespace VantorGames::Marketing::Utilities {

enum class LogLevel : std::int32_t { None = 0, Error = 1, Warning = 2, Info = 4, Debug = 8 };

inline void DescribeEnum(engine::EnumDescriptor<LogLevel>& d) {
    d.Value("None", LogLevel::None)
        .Value("Error", LogLevel::Error)
        .Value("Warning", LogLevel::Warning)
        .Value("Info", LogLevel::Info)
        .Value("Debug", LogLevel::Debug);
}

}  // namespace VantorGames::Marketing::Utilities
