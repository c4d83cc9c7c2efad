/*
 * Turns a value in memory into JSON by walking its description and its data side by side. Write
 * casts the untyped address to the C++ type its kind stands for, so the address must really hold
 * that type. Lists and optionals call Write again with their element kind; nested objects go
 * through WriteObject, which hands each stored field back to Write. The reference root set at
 * construction is the one piece of state, and writing does not change it.
 */
#include "engine/content/JsonWriter.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/EnumKind.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/InvariantNumber.h"
#include "engine/reflect/ListKind.h"
#include "engine/reflect/ObjectKind.h"
#include "engine/reflect/OptionalKind.h"
#include "engine/reflect/ReferenceKind.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {
namespace {

// The double whose shortest text is the float's, so the JSON shows 0.1 rather than 0.100000001.
double Widened(float value) { return ParseInvariant<double>(FormatInvariant(value)).value_or(value); }

nlohmann::json Floats(const float* values, int count) {
    nlohmann::json array = nlohmann::json::array();
    for (int i = 0; i < count; ++i) array.push_back(Widened(values[i]));
    return array;
}

// A property's value as its getter gives it (an enumeration by name).
nlohmann::json Property(const FieldValue& value) {
    // A getter hands back a variant, not an address, so the value cannot go through Write; each
    // alternative converts itself here. An empty variant becomes null, and a float is widened just
    // as a stored one is.
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, float>) {
                return Widened(v);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

nlohmann::json JsonWriter::Write(const KindInfo& kind, const void* memory) const {
    switch (kind.Kind()) {
        case FieldKind::Bool: return *static_cast<const bool*>(memory);
        case FieldKind::Int: return *static_cast<const int*>(memory);
        case FieldKind::Int64: return *static_cast<const std::int64_t*>(memory);
        case FieldKind::Float: return Widened(*static_cast<const float*>(memory));
        case FieldKind::Double: return *static_cast<const double*>(memory);
        case FieldKind::Text: return *static_cast<const std::string*>(memory);
        case FieldKind::Enum: {
            const auto& enumKind = kind.As<EnumKind>();
            const std::int64_t value = enumKind.Read(memory);
            // A value without a name is written as its number, so it is not lost.
            if (const std::string* name = enumKind.Enum().NameOf(value)) return *name;
            return value;
        }
        // A glm vector keeps its components side by side, so the address of the first one serves
        // as an array of the given length.
        case FieldKind::Vec2: return Floats(&(*static_cast<const glm::vec2*>(memory))[0], 2);
        case FieldKind::Vec3: return Floats(&(*static_cast<const glm::vec3*>(memory))[0], 3);
        case FieldKind::Vec4: return Floats(&(*static_cast<const glm::vec4*>(memory))[0], 4);
        case FieldKind::Quat: {
            const auto& q = *static_cast<const glm::quat*>(memory);
            // Copied by component name, so the order in the JSON does not depend on how glm lays a
            // quaternion out in memory.
            const float xyzw[4] = {q.x, q.y, q.z, q.w};
            return Floats(xyzw, 4);
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(memory);
            const float rgba[4] = {c.r, c.g, c.b, c.a};
            return Floats(rgba, 4);
        }
        case FieldKind::List: {
            const auto& list = kind.As<ListKind>();
            // Made an array at the start, since a default json is null and an empty list must come
            // out as [].
            nlohmann::json array = nlohmann::json::array();
            for (std::size_t i = 0; i < list.Size(memory); ++i) {
                array.push_back(Write(list.Element(), list.At(memory, i)));
            }
            return array;
        }
        case FieldKind::Optional: {
            const auto& optional = kind.As<OptionalKind>();
            const void* value = optional.Value(memory);
            return value ? Write(optional.Element(), value) : nlohmann::json();
        }
        case FieldKind::Object: return WriteObject(kind.As<ObjectKind>().Type(), memory);
        case FieldKind::Reference: return WriteReference(kind, memory);
        case FieldKind::Json: return *static_cast<const nlohmann::json*>(memory);
        // An action has no value to write and leaves the switch for the null below.
        case FieldKind::Action: break;
    }
    return nullptr;
}

nlohmann::json JsonWriter::WriteObject(const TypeInfo& type, const void* object) const {
    // An object from the start, so a type with no fields gives {} and not null.
    nlohmann::json json = nlohmann::json::object();
    for (const FieldInfo& field : type.Fields()) {
        // A stored field is read at its address inside the object, a property through its getter;
        // a field that is neither gets no key at all.
        if (field.IsStored()) {
            json[field.Name()] = Write(field.Type(), field.Address(object));
        } else if (field.IsProperty()) {
            json[field.Name()] = Property(field.Get(object));
        }
    }
    return json;
}

nlohmann::json JsonWriter::WriteReference(const KindInfo& kind, const void* memory) const {
    const GameObject* target = kind.As<ReferenceKind>().Target(memory);
    // The child test must come before the walk below: it ensures that climbing the parents meets
    // the root instead of running past the top of the tree.
    if (!target || !_referenceRoot || !target->transform().IsChildOf(*_referenceRoot)) return nullptr;
    std::string path;
    // Climbs from the target and puts each name in front, leaving out the root's own: for Wheel
    // under Body under the root, the path is "Wheel", then "Body/Wheel".
    for (const Transform* t = &target->transform(); t != _referenceRoot; t = t->parent()) {
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace engine
