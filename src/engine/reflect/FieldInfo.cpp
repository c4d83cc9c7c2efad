/*
 * Builds field descriptions from type-erased callables and runs every operation through whichever
 * of them is set. A stored field has only an access function, a property has a getter, setter and
 * editor, and an action has only an invoker, so an operation picks its path by testing those
 * functions for emptiness. Number lists take a second route: their elements are reached through
 * ListKind and converted to or from joined text, with the element kind choosing the C++ type. That
 * text is parsed and range-checked in full before the list is touched.
 */
#include "engine/reflect/FieldInfo.h"

#include "engine/core/Log.h"
#include "engine/reflect/InvariantNumber.h"
#include "engine/reflect/ListKind.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by parsing and formatting. No formatted number contains this character, so splitting
// joined text gives back the same pieces.
constexpr char ArraySeparator = '_';

// FieldInfo keeps only the address of its kind, so the kind actions share has to be a static that
// outlives them.
const KindInfo& ActionKind() {
    static const KindInfo kind(FieldKind::Action);
    return kind;
}

// Appends one value per piece. For "20_ 30" the first pass takes "20" and moves start to 3; the
// second finds no separator, takes " 30" and ends. On failure `out` still holds the values before
// the bad piece, so the caller must discard it.
template <typename T>
bool ParsePieces(std::string_view text, std::vector<T>& out) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(ArraySeparator, start);
        std::string piece;
        // White space goes from inside a piece as well as from its ends, so "1 0" reads as 10.
        for (char c : text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)) {
            if (!std::isspace(static_cast<unsigned char>(c))) piece += c;
        }
        const std::optional<T> value = ParseInvariant<T>(piece);
        if (!value) return false;
        out.push_back(*value);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Empty when the list took the text; otherwise what is wrong with it.
template <typename T>
std::string StoreParsed(const ListKind& list, void* member, std::string_view text,
                        const std::optional<FieldRange>& range) {
    // Values collect here first, so a bad piece or an out-of-range value returns before the member
    // changes.
    std::vector<T> values;
    if (!text.empty() && !ParsePieces(text, values)) return "is not a '_'-separated list of numbers";
    for (const T value : values) {
        const auto number = static_cast<double>(value);
        if (range && !(number >= range->min && number <= range->max)) {
            return fmt::format("holds {}, outside the range {} to {}", FormatInvariant(number), FormatInvariant(range->min),
                               FormatInvariant(range->max));
        }
    }
    // Resize has to come before At, which hands out addresses inside the list's storage. The cast
    // to T* holds because the caller chose T from the list's element kind.
    list.Resize(member, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) *static_cast<T*>(list.At(member, i)) = values[i];
    return {};
}

// Integers widen to int64 because a plain int would be ambiguous between the FormatInvariant
// overloads. A float keeps its own overload, so 0.1f gives "0.1" and not the longer digits of its
// double value.
template <typename T>
std::string FormatElement(const void* element) {
    if constexpr (std::is_integral_v<T>) {
        return FormatInvariant(static_cast<std::int64_t>(*static_cast<const T*>(element)));
    } else {
        return FormatInvariant(*static_cast<const T*>(element));
    }
}

}  // namespace

FieldInfo FieldInfo::Member(std::string name, const KindInfo& kind, Access access) {
    FieldInfo field(std::move(name), kind);
    field._access = std::move(access);
    return field;
}

FieldInfo FieldInfo::Property(std::string name, const KindInfo& kind, Getter getter, Setter setter, Editor editor) {
    FieldInfo field(std::move(name), kind);
    field._getter = std::move(getter);
    field._setter = std::move(setter);
    field._editor = std::move(editor);
    return field;
}

FieldInfo FieldInfo::Action(std::string name, Invoker invoke) {
    FieldInfo field(std::move(name), ActionKind());
    field._invoke = std::move(invoke);
    return field;
}

// A stored field is read straight from memory by kind and a property through its getter; an action
// has neither and yields monostate.
FieldValue FieldInfo::Get(const void* object) const {
    if (_access) return ReadFieldValue(*_kind, Address(object));
    if (_getter) return _getter(object);
    return std::monostate{};
}

// The field's range is not applied here; a caller that wants it enforced passes the value through
// Clamped first.
bool FieldInfo::Set(void* object, const FieldValue& value) const {
    if (_access) return WriteFieldValue(*_kind, Address(object), value);
    if (_setter) return _setter(object, value);
    return false;
}

FieldValue FieldInfo::Clamped(const FieldValue& value) const {
    if (!_markers.range) return value;
    const FieldRange& r = *_markers.range;
    // The result keeps the alternative it came in as: with a range of 0 to 10, int 15 is clamped
    // as 15.0 to 10.0 and returned as int 10. Bool counts as arithmetic in C++, so it is excluded
    // by name and passes through like text.
    return std::visit(
        [&](const auto& v) -> FieldValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
                return static_cast<V>(std::clamp(static_cast<double>(v), r.min, r.max));
            } else {
                return v;
            }
        },
        value);
}

void FieldInfo::Invoke(void* object) const {
    if (_invoke) _invoke(object);
}

bool FieldInfo::IsNumberList() const {
    // The order matters: As is an unchecked cast, so the kind must be known to be List before the
    // element is asked for.
    return IsStored() && Kind() == FieldKind::List && _kind->As<ListKind>().Element().IsNumber();
}

std::string FieldInfo::NumberListText(const void* object) const {
    if (!IsNumberList()) return {};
    const auto& list = _kind->As<ListKind>();
    const void* member = Address(object);
    std::string text;
    for (std::size_t i = 0; i < list.Size(member); ++i) {
        if (i > 0) text += ArraySeparator;
        const void* element = list.At(member, i);
        switch (list.Element().Kind()) {
            case FieldKind::Int: text += FormatElement<int>(element); break;
            case FieldKind::Int64: text += FormatElement<std::int64_t>(element); break;
            case FieldKind::Float: text += FormatElement<float>(element); break;
            // IsNumberList admitted only four element kinds, so what remains here is Double.
            default: text += FormatElement<double>(element); break;
        }
    }
    return text;
}

// The switch turns the run-time element kind into the C++ type StoreParsed works with. The field's
// range goes along and applies to each element.
bool FieldInfo::SetNumberListText(void* object, std::string_view text) const {
    if (!IsNumberList()) return false;
    const auto& list = _kind->As<ListKind>();
    void* member = Address(object);
    std::string problem;
    switch (list.Element().Kind()) {
        case FieldKind::Int: problem = StoreParsed<int>(list, member, text, _markers.range); break;
        case FieldKind::Int64: problem = StoreParsed<std::int64_t>(list, member, text, _markers.range); break;
        case FieldKind::Float: problem = StoreParsed<float>(list, member, text, _markers.range); break;
        default: problem = StoreParsed<double>(list, member, text, _markers.range); break;
    }
    if (!problem.empty()) {
        // A refused text has not altered the list, so formatting it now shows the value that stays
        // in force.
        Log::Warning("{}: \"{}\" {}; the field keeps \"{}\"", _name, text, problem, NumberListText(object));
    }
    return problem.empty();
}

std::string FieldInfo::RemoteKey(std::string_view instancePrefix) const {
    return _markers.keyPrefix ? std::string(instancePrefix) + _name : _name;
}

// Copies the field, then wraps each callable so that the object pointer goes through toBase first.
// The wrappers capture the old callables by value, so the result doesn't depend on this field
// staying alive. Name, kind and markers carry over unchanged.
FieldInfo FieldInfo::Rebased(void* (*toBase)(void*)) const {
    FieldInfo field = *this;
    // Only callables that are set get wrapped. A wrapper around an empty function would itself
    // count as set, and IsStored or IsProperty would then answer true for the wrong sort of field.
    if (_access) field._access = [access = _access, toBase](void* o) { return access(toBase(o)); };
    if (_getter) {
        field._getter = [getter = _getter, toBase](const void* o) { return getter(toBase(const_cast<void*>(o))); };
    }
    if (_setter) {
        field._setter = [setter = _setter, toBase](void* o, const FieldValue& v) { return setter(toBase(o), v); };
    }
    if (_editor) {
        field._editor = [editor = _editor, toBase](void* o, const std::function<void(void*)>& edit) {
            return editor(toBase(o), edit);
        };
    }
    if (_invoke) field._invoke = [invoke = _invoke, toBase](void* o) { invoke(toBase(o)); };
    return field;
}

}  // namespace engine
