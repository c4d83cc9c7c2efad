#pragma once
// How far a marketing manager or platform adapter has got with its start-up.

#include "engine/reflect/EnumDescriptor.h"

#include <cstdint>

namespace VantorGames::Marketing {

enum class ProcessStatus : std::int32_t { None = 0, Working = 1, Done = 2 };

inline void DescribeEnum(engine::EnumDescriptor<ProcessStatus>& d) {
    d.Value("None", ProcessStatus::None).Value("Working", ProcessStatus::Working).Value("Done", ProcessStatus::Done);
}

}  // namespace VantorGames::Marketing
