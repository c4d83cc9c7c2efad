/*
 * Keeps the registered classes and answers lookups by name, by type and by ancestry. Each class
 * stores only its direct base, so ancestry questions and pointer conversions climb from class to
 * base through Find. Create runs Creatable before it builds an object, and Upcast relies on that
 * check having passed.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

TypeRegistry& TypeRegistry::Shared() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(RegisteredType type) {
    const RegisteredType* byName = Find(type.Name());
    const RegisteredType* byType = Find(type.Type());
    // Both lookups giving the same entry means this class already holds this name, so the repeat
    // is dropped silently. Otherwise either hit alone is a conflict, and the first registration
    // stays.
    if (byName && byName == byType) return;
    if (byName) {
        Log::Error("the class name \"{}\" is already registered for {}", type.Name(), byName->TypeName());
        return;
    }
    if (byType) {
        Log::Error("{} is already registered as \"{}\"", type.TypeName(), byType->Name());
        return;
    }
    _types.push_back(std::unique_ptr<RegisteredType>(new RegisteredType(std::move(type))));
    const RegisteredType* added = _types.back().get();
    // The maps point at the heap object that the unique_ptr owns, so these pointers stay valid
    // when _types grows.
    _byName.emplace(added->Name(), added);
    _byType.emplace(added->Type(), added);
}

std::vector<const RegisteredType*> TypeRegistry::Types() const {
    std::vector<const RegisteredType*> types;
    for (const auto& type : _types) types.push_back(type.get());
    return types;
}

const RegisteredType* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}

const RegisteredType* TypeRegistry::Find(std::type_index type) const {
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

bool TypeRegistry::DerivesFrom(const RegisteredType& type, std::type_index base) const {
    // The base is compared before it is looked up, so a base that is not registered itself still
    // matches; the climb ends there, because Find returns nullptr for it.
    for (const RegisteredType* t = &type; t; t = Find(t->Base())) {
        if (t->Base() == base) return true;
    }
    return false;
}

std::vector<const RegisteredType*> TypeRegistry::DerivedFrom(std::type_index base) const {
    std::vector<const RegisteredType*> derived;
    for (const auto& type : _types) {
        if (DerivesFrom(*type, base)) derived.push_back(type.get());
    }
    return derived;
}

bool TypeRegistry::Creatable(const RegisteredType& type, const std::type_info& base,
                             const std::type_info& factory) const {
    // The first problem found is the one reported. Abstract is tested before the arguments because
    // an abstract class has an empty factory, whose type would never match and would give the
    // wrong message.
    const char* problem = nullptr;
    if (!DerivesFrom(type, base)) {
        problem = "it does not derive from the requested base";
    } else if (type.IsAbstract()) {
        problem = "it is abstract";
    } else if (type._factory.type() != factory) {
        problem = "its constructor takes other arguments";
    }
    if (!problem) return true;
    LogNotCreatable(type.Name(), base, problem);
    return false;
}

void TypeRegistry::LogNotCreatable(std::string_view name, const std::type_info& base, const char* problem) {
    Log::Error("cannot create \"{}\" as {}: {}", name, DemangledName(base), problem);
}

void* TypeRegistry::Upcast(const RegisteredType& type, void* object, std::type_index base) const {
    // Each step moves the pointer to the next base part, which may lie at another address. The
    // loop has no end of its own: `base` must be an ancestor that DerivesFrom has confirmed.
    for (const RegisteredType* t = &type;; t = Find(t->Base())) {
        object = t->_toBase(object);
        if (t->Base() == base) return object;
    }
}

}  // namespace engine
