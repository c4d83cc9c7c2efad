/*
 * Moves single values between typed memory and the FieldValue variant, with the kind deciding
 * which C++ type the memory is cast to. Reading copies the value out, turning an enumeration into
 * its name where it has one. Writing first converts the incoming alternative through WholeNumber,
 * RealNumber or WriteEnum, and stores only if that gave a result, so a refusal leaves the memory
 * as it was. Callers must pass memory that really holds the kind's type, since nothing here can
 * check it.
 */
#include "engine/reflect/FieldValue.h"

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/EnumKind.h"

#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

// The whole number a numeric value stands for, when it is one that fits [min, max].
std::optional<std::int64_t> WholeNumber(const FieldValue& value, std::int64_t min, std::int64_t max) {
    // At most one of the two gets set, by the alternative the variant holds. Bool, text and
    // monostate set neither and end as nullopt.
    std::optional<double> real;
    std::optional<std::int64_t> whole;
    if (auto* i = std::get_if<int>(&value)) whole = *i;
    if (auto* l = std::get_if<std::int64_t>(&value)) whole = *l;
    if (auto* f = std::get_if<float>(&value)) real = *f;
    if (auto* d = std::get_if<double>(&value)) real = *d;
    if (real) {
        // Rounding precedes the range check, so 2147483647.4 still fits an int, while 2147483647.5
        // rounds to 2147483648 and is refused below.
        const double rounded = std::nearbyint(*real);
        // 2^63 itself is not representable as int64; compare in double before converting.
        if (!std::isfinite(rounded) || rounded < static_cast<double>(min) || rounded >= 9223372036854775808.0) {
            return std::nullopt;
        }
        whole = static_cast<std::int64_t>(rounded);
    }
    // Integer inputs meet their range check only here, and so does the upper limit of a rounded
    // real when the target is narrower than int64.
    if (!whole || *whole < min || *whole > max) return std::nullopt;
    return whole;
}

// Bool and text are not numbers here and give nullopt. Integers convert to double, which is exact
// up to 2^53 in magnitude.
std::optional<double> RealNumber(const FieldValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* l = std::get_if<std::int64_t>(&value)) return static_cast<double>(*l);
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

// Accepts a registered name or an int or int64; a float or double is refused even when it is
// whole.
bool WriteEnum(const EnumKind& kind, void* memory, const FieldValue& value) {
    const EnumInfo& info = kind.Enum();
    std::optional<std::int64_t> number;
    if (auto* name = std::get_if<std::string>(&value)) {
        number = info.ValueOf(*name);
    } else if (std::holds_alternative<int>(value) || std::holds_alternative<std::int64_t>(value)) {
        number = WholeNumber(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        // A number counts only if the enumeration has a name for it. An unnamed number can
        // therefore be read from a member but not written back.
        if (number && !info.NameOf(*number)) number.reset();
    }
    if (!number) return false;
    kind.Write(memory, *number);
    return true;
}

}  // namespace

FieldValue ReadFieldValue(const KindInfo& kind, const void* memory) {
    switch (kind.Kind()) {
        case FieldKind::Bool: return *static_cast<const bool*>(memory);
        case FieldKind::Int: return *static_cast<const int*>(memory);
        case FieldKind::Int64: return *static_cast<const std::int64_t*>(memory);
        case FieldKind::Float: return *static_cast<const float*>(memory);
        case FieldKind::Double: return *static_cast<const double*>(memory);
        case FieldKind::Text: return *static_cast<const std::string*>(memory);
        case FieldKind::Enum: {
            const auto& enumKind = kind.As<EnumKind>();
            const std::int64_t number = enumKind.Read(memory);
            // NameOf gives null for a number without a name, and the number itself is then
            // returned as int64.
            if (const std::string* name = enumKind.Enum().NameOf(number)) return *name;
            return number;
        }
        // Vectors, lists, objects and the other compound kinds don't fit the variant.
        default: return std::monostate{};
    }
}

bool WriteFieldValue(const KindInfo& kind, void* memory, const FieldValue& value) {
    switch (kind.Kind()) {
        case FieldKind::Bool:
            // Only a bool will do: numbers are not turned into truth values, so int 1 is refused.
            if (auto* b = std::get_if<bool>(&value)) {
                *static_cast<bool*>(memory) = *b;
                return true;
            }
            return false;
        case FieldKind::Int:
            if (auto n = WholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
                *static_cast<int*>(memory) = static_cast<int>(*n);
                return true;
            }
            return false;
        case FieldKind::Int64:
            if (auto n = WholeNumber(value, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max())) {
                *static_cast<std::int64_t*>(memory) = *n;
                return true;
            }
            return false;
        case FieldKind::Float:
            // The check is made after narrowing because a finite double can be too large for a
            // float: 1e300 becomes infinity and is refused.
            if (auto d = RealNumber(value); d && std::isfinite(static_cast<float>(*d))) {
                *static_cast<float*>(memory) = static_cast<float>(*d);
                return true;
            }
            return false;
        case FieldKind::Double:
            // Infinities and NaN held by the variant stop here, so they never reach the member.
            if (auto d = RealNumber(value); d && std::isfinite(*d)) {
                *static_cast<double*>(memory) = *d;
                return true;
            }
            return false;
        case FieldKind::Text:
            if (auto* s = std::get_if<std::string>(&value)) {
                *static_cast<std::string*>(memory) = *s;
                return true;
            }
            return false;
        case FieldKind::Enum: return WriteEnum(kind.As<EnumKind>(), memory, value);
        default: return false;
    }
}

}  // namespace engine
