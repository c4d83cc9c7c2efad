#pragma once
// The class look-ups that content-driven features rely on, over the shared type registry: which
// classes derive from a base (the popup offers the controller creates), a class made from the
// name written in content (a math gate's GateType, a field marked TypeSelector<Base>), and the
// objects a configuration's fields point at (the skills of the skill configuration).

#include "engine/core/Object.h"
#include "engine/reflect/ReferenceKind.h"
#include "engine/reflect/TypeRegistry.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

class ReflectionUtilities {
public:
    // Every class deriving (directly or not, the bases themselves excluded) from one of
    // `baseTypes`, in registration order; a class deriving from two of them is listed twice.
    static std::vector<const engine::RegisteredType*> GetInheritedClassTypes(
        const std::vector<std::type_index>& baseTypes);
    // Every class assignable to `baseType`, the base itself excluded.
    static std::vector<const engine::RegisteredType*> FindDerivedTypes(std::type_index baseType);

    // A new T of the class registered under `typeFullName`, made with `arguments` in order; null
    // for an empty name, and null with a logged error for a name no class of T's family has.
    template <typename T, typename... Args>
    static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName, Args... arguments) {
        if (typeFullName.empty()) return nullptr;
        return engine::TypeRegistry::Shared().Create<T, Args...>(typeFullName, std::forward<Args>(arguments)...);
    }

    // What the reference fields of `target` point at, for every field whose declared class
    // derives from T (strictly, through registered classes), in declaration order; an empty
    // reference gives a null entry.
    template <typename T, engine::Described Target>
    static std::vector<T*> GetAllPublicFieldsWithBase(const Target& target) {
        std::vector<T*> values;
        for (const engine::FieldInfo& field : engine::TypeInfoOf<Target>().Fields()) {
            if (!field.IsStored() || field.Kind() != engine::FieldKind::Reference) continue;
            const auto& reference = field.Type().As<engine::ReferenceKind>();
            if (!DerivesFrom(reference.TargetType(), typeid(T))) continue;
            values.push_back(dynamic_cast<T*>(reference.TargetObject(field.Address(&target))));
        }
        return values;
    }

private:
    static bool DerivesFrom(std::type_index type, std::type_index base);
};
