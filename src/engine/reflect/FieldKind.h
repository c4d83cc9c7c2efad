#pragma once
// What a described member holds. JSON loading, the remote-configuration binder and the debug
// panel switch on it; a new kind of member means a new entry here and a case in each of them.

namespace engine {

enum class FieldKind {
    Bool,
    Int,        // 32-bit
    Int64,
    Float,
    Double,
    Text,       // std::string
    Enum,       // an enumeration with registered names (EnumKind)
    Vec2,       // glm::vec2
    Vec3,       // glm::vec3
    Vec4,       // glm::vec4
    Quat,       // glm::quat
    Color,      // engine::Color
    List,       // std::vector of any kind (ListKind)
    Optional,   // std::optional of any kind (OptionalKind)
    Object,     // a nested described struct (ObjectKind)
    Reference,  // Ref<GameObject> or Ref<SomeComponent>, written as a path in templates (ReferenceKind)
    Json,       // a raw nlohmann::json value, read later by whoever knows its type
    Action,     // a parameterless operation: a button in the debug panel, no storage
};

}  // namespace engine
