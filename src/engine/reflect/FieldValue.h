#pragma once
// The small value type through which the remote-configuration binder and the debug panel read
// and write described members without knowing their C++ types. Enumerations travel as their
// registered name (or their number when it has none); compound kinds have no FieldValue.

#include "engine/reflect/KindInfo.h"

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using FieldValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string>;

// The value held in `memory`, a member of the given kind; monostate for kinds without one.
FieldValue ReadFieldValue(const KindInfo& kind, const void* memory);

// Converts and stores `value`. Numbers convert between the numeric kinds (a fractional value
// rounds to the nearest whole number, halves to even); a value that does not fit the kind
// (text for a number, a name the enumeration lacks, a number out of range) is refused: false,
// and the member keeps its value.
bool WriteFieldValue(const KindInfo& kind, void* memory, const FieldValue& value);

}  // namespace engine
