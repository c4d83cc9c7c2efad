/*
 * Turns one described member of an object into text and back for the options panel. Reading goes
 * through the field to the live object and formats whatever type the resulting variant holds.
 * Parsing switches on the entry's kind instead and only builds a FieldValue: nothing is written
 * until that value is passed to the service's Set.
 */
#include "engine/services/DebugOption.h"

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/EnumKind.h"
#include "engine/reflect/InvariantNumber.h"

#include <cstdint>

namespace engine {

// Each kind accepted here, apart from Action, needs its own case in Parse; without one its text
// would always be refused.
bool DebugOption::Supports(FieldKind kind) {
    switch (kind) {
        case FieldKind::Action:
        case FieldKind::Bool:
        case FieldKind::Int:
        case FieldKind::Int64:
        case FieldKind::Float:
        case FieldKind::Double:
        case FieldKind::Text:
        case FieldKind::Enum: return true;
        default: return false;
    }
}

std::vector<std::string> DebugOption::Choices() const {
    std::vector<std::string> names;
    if (Kind() != FieldKind::Enum) return names;
    for (const EnumInfo::Entry& entry : _field->Type().As<EnumKind>().Enum().Entries()) names.push_back(entry.name);
    return names;
}

FieldValue DebugOption::Get() const { return _field->Get(_object); }

std::string DebugOption::ValueText() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_integral_v<V>) {
                return FormatInvariant(static_cast<std::int64_t>(v));
            } else {
                return FormatInvariant(v);
            }
        },
        Get());
}

std::optional<FieldValue> DebugOption::Parse(std::string_view text) const {
    switch (Kind()) {
        case FieldKind::Bool:
            // The match is exact, so "True" or "1" gives nothing.
            if (text == "true") return FieldValue(true);
            if (text == "false") return FieldValue(false);
            return std::nullopt;
        case FieldKind::Int:
            if (auto n = ParseInvariant<int>(text)) return FieldValue(*n);
            return std::nullopt;
        case FieldKind::Int64:
            if (auto n = ParseInvariant<std::int64_t>(text)) return FieldValue(*n);
            return std::nullopt;
        case FieldKind::Float:
            if (auto n = ParseInvariant<float>(text)) return FieldValue(*n);
            return std::nullopt;
        case FieldKind::Double:
            if (auto n = ParseInvariant<double>(text)) return FieldValue(*n);
            return std::nullopt;
        case FieldKind::Text: return FieldValue(std::string(text));
        case FieldKind::Enum:
            // ValueOf serves only as a check that the name exists. The value stays the name, the
            // same form Get returns for an enumeration.
            if (_field->Type().As<EnumKind>().Enum().ValueOf(text)) return FieldValue(std::string(text));
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace engine
