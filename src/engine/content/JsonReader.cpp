/*
 * Copies JSON into C++ objects whose layout is known through KindInfo and TypeInfo. Read switches
 * on the kind: plain values are checked and written at once, while lists, optionals and objects
 * come back to Read for what they hold. ReadObject matches the keys to fields first and reads the
 * values after that. Scopes opened on the way down put the key or index in the context, so a
 * failure can tell its place. The steps rely on _context.Fail not returning: the code after it
 * takes the check as passed.
 */
#include "engine/content/JsonReader.h"

#include "engine/core/Color.h"
#include "engine/core/EditDistance.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/EnumKind.h"
#include "engine/reflect/InvariantNumber.h"
#include "engine/reflect/ListKind.h"
#include "engine/reflect/ObjectKind.h"
#include "engine/reflect/OptionalKind.h"
#include "engine/reflect/ReferenceKind.h"
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A short type lists its keys; a long one (a whole configuration) names the closest key, since a
// list of a hundred names hides the answer.
std::string UnknownKeyMessage(const TypeInfo& type, std::string_view key) {
    constexpr std::size_t kListedKeys = 12;
    std::vector<std::string_view> keys;
    for (const FieldInfo& field : type.Fields()) {
        // Leaves out actions, so the message suggests just the keys that ReadObject accepts.
        if (JsonReader::IsLoaded(field)) keys.push_back(field.Name());
    }
    if (keys.size() <= kListedKeys) {
        std::string list;
        for (std::string_view k : keys) {
            if (!list.empty()) list += ", ";
            list += k;
        }
        return "unknown key; the known keys are " + list;
    }
    // At least 13 keys are left at this point, so front() exists. The strict comparison below
    // keeps the first listed of equally close names.
    std::string_view closest = keys.front();
    for (std::string_view k : keys) {
        if (EditDistance(key, k) < EditDistance(key, closest)) closest = k;
    }
    return fmt::format("unknown key; did you mean \"{}\"? ({} keys are known)", closest, keys.size());
}

// Maps two hex digits to 0 to 1, so "80" gives 128 / 255, about 0.502. The caller passes exactly
// two; more would go past 1.
std::optional<float> HexByte(std::string_view text) {
    int value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255.0f;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> HexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Takes the pairs at positions 1, 3, 5 and, with nine characters, 7. "#FF8000" gives 1, about
    // 0.502 and 0, and alpha keeps its starting 1.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        auto channel = HexByte(std::string_view(text).substr(1 + 2 * i, 2));
        if (!channel) return std::nullopt;
        channels[i] = *channel;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

// `memory` is cast by what `kind` says, with no check, so the two must agree. The range goes on to
// numbers, vectors, lists and optionals; rotations, colours and objects do not receive it.
void JsonReader::Read(const KindInfo& kind, void* memory, const nlohmann::json& json, const FieldRange* range) {
    switch (kind.Kind()) {
        case FieldKind::Bool:
            if (!json.is_boolean()) _context.Fail("expected true or false");
            *static_cast<bool*>(memory) = json.get<bool>();
            return;
        case FieldKind::Int: return ReadWhole<int>(memory, json, range);
        case FieldKind::Int64: return ReadWhole<std::int64_t>(memory, json, range);
        case FieldKind::Float: return ReadReal<float>(memory, json, range);
        case FieldKind::Double: return ReadReal<double>(memory, json, range);
        case FieldKind::Text:
            if (!json.is_string()) _context.Fail("expected a string");
            *static_cast<std::string*>(memory) = json.get<std::string>();
            return;
        case FieldKind::Enum: return ReadEnum(kind, memory, json);
        // glm keeps a vector's components side by side, so the address of the first serves as a
        // float array.
        case FieldKind::Vec2: return ReadFloats(&(*static_cast<glm::vec2*>(memory))[0], 2, json, range);
        case FieldKind::Vec3: return ReadFloats(&(*static_cast<glm::vec3*>(memory))[0], 3, json, range);
        case FieldKind::Vec4: return ReadFloats(&(*static_cast<glm::vec4*>(memory))[0], 4, json, range);
        case FieldKind::Quat: return ReadQuat(memory, json);
        case FieldKind::Color: return ReadColor(memory, json);
        case FieldKind::List: return ReadList(kind, memory, json, range);
        case FieldKind::Optional: return ReadOptional(kind, memory, json, range);
        case FieldKind::Object: return ReadObject(kind.As<ObjectKind>().Type(), memory, json);
        case FieldKind::Reference: return ReadReference(kind, memory, json);
        case FieldKind::Json:
            if (_taking) {
                // Take() was handed the document itself, so the value is the reader's to move.
                *static_cast<nlohmann::json*>(memory) = std::move(const_cast<nlohmann::json&>(json));
            } else {
                *static_cast<nlohmann::json*>(memory) = json;
            }
            return;
        case FieldKind::Action: _context.Fail("an action holds no value");
    }
}

// The flag holds for the whole recursive read, so JSON members at any depth are moved out. The
// document is left with nulls in their place and must not be used for its content afterwards.
void JsonReader::Take(const KindInfo& kind, void* memory, nlohmann::json&& json) {
    _taking = true;
    Read(kind, memory, json);
    _taking = false;
}

// Shared by the key check and the unknown-key message, so that what is accepted and what is
// suggested stay the same.
bool JsonReader::IsLoaded(const FieldInfo& field) { return field.IsStored() || field.IsProperty(); }

void JsonReader::ReadObject(const TypeInfo& type, void* object, const nlohmann::json& json) {
    if (!json.is_object()) _context.Fail("expected an object");
    // Only the overlaid object itself may leave required keys out; what it holds is read whole.
    const bool overlay = std::exchange(_overlay, false);
    // The value given for each field, found while the keys are checked: most fields of a type
    // are left out of a file, and asking the object for each of them cost more than the rest.
    const std::vector<FieldInfo>& fields = type.Fields();
    constexpr std::size_t kHeldFields = 48;
    std::array<const nlohmann::json*, kHeldFields> held{};
    // Used in place of the fixed array when the type has more than 48 fields, so that common types
    // need no allocation for this table.
    std::vector<const nlohmann::json*> many;
    if (fields.size() > kHeldFields) many.assign(fields.size(), nullptr);
    const nlohmann::json** given = many.empty() ? held.data() : many.data();
    for (const auto& [key, value] : json.items()) {
        // The index below comes from pointer subtraction, which holds because Find gives a pointer
        // into the same vector as Fields().
        const FieldInfo* field = type.Find(key);
        if (field && IsLoaded(*field)) {
            given[static_cast<std::size_t>(field - fields.data())] = &value;
            continue;
        }
        // Also reached by a key that names an action. This loop runs before any field is written,
        // so a wrong key leaves this object untouched.
        LoadContext::Scope scope(_context, key);
        _context.Fail(UnknownKeyMessage(type, key));
    }
    // Values are read in the order of the type's fields, whatever their order in the JSON, so a
    // setter runs after the fields listed before its own.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& field = fields[i];
        if (!IsLoaded(field)) continue;
        const nlohmann::json* found = given[i];
        const bool required = field.Markers().required;
        if (!found) {
            // An absent key leaves the member with the value it had.
            if (!required || overlay) continue;
            LoadContext::Scope scope(_context, field.Name());
            _context.Fail("missing required value");
        }
        LoadContext::Scope scope(_context, field.Name());
        // Refused before the read, because an optional or a reference would otherwise accept the
        // null.
        if (required && found->is_null()) _context.Fail("missing required value");
        const FieldRange* range = field.Markers().range ? &*field.Markers().range : nullptr;
        if (field.IsStored()) {
            Read(field.Type(), field.Address(object), *found, range);
            // The name checks look at the text just stored, so they come after Read and inside the
            // field's scope.
            if (field.Markers().typeSelectorBase && field.Type().Kind() == FieldKind::Text) {
                CheckTypeName(*field.Markers().typeSelectorBase, *static_cast<const std::string*>(field.Address(object)));
            }
            if (field.Markers().templateName) {
                CheckTemplateNames(field.Type(), field.Address(object), field.Markers().templateRoot);
            }
        } else if (!field.Edit(object, [&](void* value) { Read(field.Type(), value, *found, range); })) {
            // Reached when Edit answers false, meaning the value had the right type but was not
            // taken.
            _context.Fail(fmt::format("{} is not one of the values this field takes", found->dump()));
        }
    }
    // Put back so that the same reader can overlay another object. Objects inside this one ran
    // with the flag off and restored it to off.
    _overlay = overlay;
}

void JsonReader::CheckTypeName(const std::type_info& base, const std::string& name) {
    // With no registry there is nothing to check against, and an empty name counts as no choice
    // made.
    if (!_types || name.empty()) return;
    const RegisteredType* type = _types->Find(name);
    // Abstract classes are refused even when they derive from the base, and the list of choices
    // below leaves them out for the same reason.
    if (type && !type->IsAbstract() && _types->DerivesFrom(*type, base)) return;
    std::string choices;
    for (const RegisteredType* derived : _types->DerivedFrom(base)) {
        if (derived->IsAbstract()) continue;
        if (!choices.empty()) choices += ", ";
        choices += derived->Name();
    }
    _context.Fail(fmt::format("\"{}\" names no {} class; expected one of {}", name, SimpleName(base), choices));
}

// Goes down through lists, nested ones too, with the index in scope so that a bad name is reported
// at its element. Empty names are passed over, and so are kinds other than text and list.
void JsonReader::CheckTemplateNames(const KindInfo& kind, const void* memory, const std::type_info* root) {
    if (!_context.TemplateNames()) return;
    if (kind.Kind() == FieldKind::Text) {
        const auto& name = *static_cast<const std::string*>(memory);
        if (!name.empty()) _context.TemplateNames()(name, root);
    } else if (kind.Kind() == FieldKind::List) {
        const auto& list = kind.As<ListKind>();
        for (std::size_t i = 0; i < list.Size(memory); ++i) {
            LoadContext::Scope scope(_context, i);
            CheckTemplateNames(list.Element(), list.At(memory, i), root);
        }
    }
}

template <typename T>
void JsonReader::ReadWhole(void* memory, const nlohmann::json& json, const FieldRange* range) {
    // nlohmann counts unsigned numbers as integers too, so both signs pass, while 3.0 is a double
    // and is refused.
    if (!json.is_number_integer()) _context.Fail("expected a whole number");
    // The two storage forms are compared apart, so that no negative number is turned into a huge
    // unsigned one. An unsigned value needs the upper limit alone: 3000000000 is above 2147483647
    // and does not fit a 32-bit int.
    const bool fits = json.is_number_unsigned()
                          ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                          : json.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                json.get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) _context.Fail(fmt::format("{} does not fit a {}-bit whole number", json.dump(), sizeof(T) * 8));
    const T value = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                              : static_cast<T>(json.get<std::int64_t>());
    CheckRange(static_cast<double>(value), range);
    *static_cast<T*>(memory) = value;
}

template <typename T>
void JsonReader::ReadReal(void* memory, const nlohmann::json& json, const FieldRange* range) {
    if (!json.is_number()) _context.Fail("expected a number");
    // Whole numbers are welcome here as well, so 3 can be written for 3.0.
    const double value = json.get<double>();
    // Tested after narrowing to T: 1e300 is a finite double but infinite as a float. The range is
    // then checked on the double, before any rounding to float.
    if (!std::isfinite(static_cast<T>(value))) _context.Fail(fmt::format("{} is too large", json.dump()));
    CheckRange(value, range);
    *static_cast<T*>(memory) = static_cast<T>(value);
}

void JsonReader::CheckRange(double value, const FieldRange* range) {
    // Both ends belong to the range. Without a range every value passes.
    if (!range || (value >= range->min && value <= range->max)) return;
    _context.Fail(fmt::format("{} is outside the range {} to {}", FormatInvariant(value), FormatInvariant(range->min),
                              FormatInvariant(range->max)));
}

void JsonReader::ReadEnum(const KindInfo& kind, void* memory, const nlohmann::json& json) {
    const auto& enumKind = kind.As<EnumKind>();
    const EnumInfo& info = enumKind.Enum();
    std::optional<std::int64_t> value;
    // Accepts the name or the number. Numbers take two branches because nlohmann stores 3 as
    // unsigned and -3 as signed, and either must belong to a named value. An unsigned number
    // beyond int64 falls to the last branch.
    if (json.is_string()) {
        value = info.ValueOf(json.get<std::string>());
    } else if (json.is_number_integer() && !json.is_number_unsigned()) {
        value = json.get<std::int64_t>();
        if (!info.NameOf(*value)) value.reset();
    } else if (json.is_number_unsigned() && json.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()) {
        value = static_cast<std::int64_t>(json.get<std::uint64_t>());
        if (!info.NameOf(*value)) value.reset();
    } else {
        _context.Fail(fmt::format("expected one of {} (or its number)", info.NameList()));
    }
    if (!value) _context.Fail(fmt::format("unknown value {}; expected one of {}", json.dump(), info.NameList()));
    enumKind.Write(memory, *value);
}

void JsonReader::ReadFloats(float* out, int count, const nlohmann::json& json, const FieldRange* range) {
    // Length and types are checked for the whole array before the first write. The range is
    // checked element by element below, so numbers ahead of a failing one are already stored.
    bool valid = json.is_array() && json.size() == static_cast<std::size_t>(count);
    for (std::size_t i = 0; valid && i < json.size(); ++i) valid = json[i].is_number();
    if (!valid) _context.Fail(fmt::format("expected an array of {} numbers", count));
    for (int i = 0; i < count; ++i) {
        LoadContext::Scope scope(_context, static_cast<std::size_t>(i));
        ReadReal<float>(out + i, json[static_cast<std::size_t>(i)], range);
    }
}

void JsonReader::ReadQuat(void* memory, const nlohmann::json& json) {
    auto& rotation = *static_cast<glm::quat*>(memory);
    if (json.is_array() && json.size() == 3) {
        glm::vec3 degrees;
        ReadFloats(&degrees[0], 3, json);
        rotation = Transform::EulerToQuat(degrees);
        return;
    }
    if (!json.is_array() || json.size() != 4) {
        _context.Fail("expected an array of 3 numbers (Euler angles in degrees) or 4 (a quaternion x, y, z, w)");
    }
    float xyzw[4];
    ReadFloats(xyzw, 4, json);
    // glm's constructor takes w first, while the JSON gives it last.
    const glm::quat q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    const float length = glm::length(q);
    // Guards the division below. Written as a negated comparison so that a NaN length fails too.
    if (!(length > 1e-6f)) _context.Fail("a rotation quaternion cannot have zero length");
    // Normalised, so the file need not give unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    rotation = q / length;
}

void JsonReader::ReadColor(void* memory, const nlohmann::json& json) {
    auto& color = *static_cast<Color*>(memory);
    if (json.is_string()) {
        // A string that is no hex colour falls through to the message at the end, which describes
        // both forms.
        if (auto hex = HexColor(json.get<std::string>())) {
            color = *hex;
            return;
        }
    } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        // Three numbers leave alpha at 1. No range is passed on, so channels in an array may go
        // above 1, unlike those from hex.
        float channels[4] = {1, 1, 1, 1};
        ReadFloats(channels, static_cast<int>(json.size()), json);
        color = Color(channels[0], channels[1], channels[2], channels[3]);
        return;
    }
    _context.Fail("expected a colour: an array of 3 or 4 numbers, or \"#RRGGBB\" or \"#RRGGBBAA\"");
}

void JsonReader::ReadList(const KindInfo& kind, void* memory, const nlohmann::json& json, const FieldRange* range) {
    if (!json.is_array()) _context.Fail("expected an array");
    const auto& list = kind.As<ListKind>();
    // Sized first so that each element exists and can be read in place. An empty array leaves an
    // empty list.
    list.Resize(memory, json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        LoadContext::Scope scope(_context, i);
        Read(list.Element(), list.At(memory, i), json[i], range);
    }
}

void JsonReader::ReadOptional(const KindInfo& kind, void* memory, const nlohmann::json& json, const FieldRange* range) {
    const auto& optional = kind.As<OptionalKind>();
    // Null empties the optional. A required field does not get this far with null, since
    // ReadObject refuses it.
    if (json.is_null()) {
        optional.Reset(memory);
        return;
    }
    Read(optional.Element(), optional.Emplace(memory), json, range);
}

void JsonReader::ReadReference(const KindInfo& kind, void* memory, const nlohmann::json& json) {
    // Null leaves the reference as it was, and returns ahead of the check below, so it is accepted
    // outside templates too.
    if (json.is_null()) return;
    if (!json.is_string()) _context.Fail("expected the path of an object of this template, or null");
    if (!_context.References()) _context.Fail("object references can only be written in templates");
    // The path is handed to the context's callback together with the member's address; nothing is
    // looked up here.
    _context.References()(kind.As<ReferenceKind>(), memory, json.get<std::string>());
}

}  // namespace engine
