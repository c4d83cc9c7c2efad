/*
 * Answers which classes derive from a base by asking the shared type registry, so a class that was
 * never registered does not turn up in any result.
 */
#include "utilities/ReflectionUtilities.h"

std::vector<const engine::RegisteredType*> ReflectionUtilities::GetInheritedClassTypes(
    const std::vector<std::type_index>& baseTypes) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Shared();
    std::vector<const engine::RegisteredType*> types;
    for (const engine::RegisteredType* type : registry.Types()) {
        for (const std::type_index base : baseTypes) {
            if (registry.DerivesFrom(*type, base)) types.push_back(type);
        }
    }
    return types;
}

std::vector<const engine::RegisteredType*> ReflectionUtilities::FindDerivedTypes(std::type_index baseType) {
    return engine::TypeRegistry::Shared().DerivedFrom(baseType);
}

bool ReflectionUtilities::DerivesFrom(std::type_index type, std::type_index base) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Shared();
    const engine::RegisteredType* registered = registry.Find(type);
    // An unregistered type counts as deriving from nothing, which makes GetAllPublicFieldsWithBase
    // pass over fields of that class without an error.
    return registered && registry.DerivesFrom(*registered, base);
}
