#pragma once
// Classes known by name: components and any other family of classes content chooses from are
// created from the names written in content. Each class is registered with its base; the
// registry lists the classes derived from a base (directly or not) in registration order and
// creates them by name.
//
//     registry.Register<SlowFade, FadeBase, Panel*>("SlowFade");
//     auto fade = registry.Create<FadeBase>("SlowFade", panel);
//
// Creating needs the constructor arguments exactly as registered (spell them out,
// Create<Base, Panel*>(...), when the call would deduce other types).

#include "engine/reflect/KindOf.h"
#include "engine/reflect/RegisteredType.h"
#include "engine/reflect/TypeDescriptor.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class TypeRegistry {
public:
    // The registry the game registers its classes in at start-up.
    static TypeRegistry& Shared();

    // Registering the same class under the same name again is ignored; a name or a class
    // already taken by another registration is an error (logged, ignored).
    template <typename Derived, typename Base, typename... ConstructorArgs>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, Derived> && !std::is_same_v<Base, Derived>, "not derived from Base");
        static_assert(std::has_virtual_destructor_v<Base>, "instances are deleted through the base");
        static_assert(std::is_abstract_v<Derived> || std::is_constructible_v<Derived, ConstructorArgs...>,
                      "the class has no constructor taking these arguments");
        std::any factory;
        if constexpr (!std::is_abstract_v<Derived>) {
            factory = Factory<ConstructorArgs...>([](ConstructorArgs... args) -> void* {
                return new Derived(std::forward<ConstructorArgs>(args)...);
            });
        }
        const TypeInfo* fields = nullptr;
        if constexpr (Described<Derived>) fields = &TypeInfoOf<Derived>();
        constexpr auto toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<Derived*>(object)); };
        Add(RegisteredType(std::move(name), typeid(Derived), typeid(Base), fields, std::move(factory), toBase));
    }

    // A new instance of the class registered under `name`, or nullptr with a logged error when
    // there is none, it is abstract, it does not derive from Base or takes other arguments.
    template <typename Base, typename... Args>
    std::unique_ptr<Base> Create(std::string_view name, Args... args) const {
        const RegisteredType* type = Find(name);
        if (!type) {
            LogNotCreatable(name, typeid(Base), "no class of that name is registered");
            return nullptr;
        }
        return Create<Base>(*type, std::forward<Args>(args)...);
    }
    // The same for a class already found, which spares looking its name up again (templates
    // make every component of every instance this way).
    template <typename Base, typename... Args>
    std::unique_ptr<Base> Create(const RegisteredType& type, Args... args) const {
        if (!Creatable(type, typeid(Base), typeid(Factory<Args...>))) return nullptr;
        void* object = std::any_cast<const Factory<Args...>&>(type._factory)(std::forward<Args>(args)...);
        return std::unique_ptr<Base>(static_cast<Base*>(Upcast(type, object, typeid(Base))));
    }

    // Every registered class in registration order.
    std::vector<const RegisteredType*> Types() const;
    const RegisteredType* Find(std::string_view name) const;
    const RegisteredType* Find(std::type_index type) const;
    // True when `type` derives from `base` through registered classes (the class itself excluded).
    bool DerivesFrom(const RegisteredType& type, std::type_index base) const;
    // Every class deriving from `base`, directly or not, abstract ones included, in registration order.
    std::vector<const RegisteredType*> DerivedFrom(std::type_index base) const;
    template <typename Base>
    std::vector<const RegisteredType*> DerivedFrom() const {
        return DerivedFrom(typeid(Base));
    }

private:
    template <typename... Args>
    using Factory = std::function<void*(Args...)>;

    void Add(RegisteredType type);
    bool Creatable(const RegisteredType& type, const std::type_info& base, const std::type_info& factory) const;
    static void LogNotCreatable(std::string_view name, const std::type_info& base, const char* problem);
    void* Upcast(const RegisteredType& type, void* object, std::type_index base) const;

    std::vector<std::unique_ptr<RegisteredType>> _types;  // in registration order
    // Content loading looks classes up hundreds of thousands of times at start-up; a walk over
    // every registered class (comparing type names as strings) was a tenth of it.
    std::map<std::string, const RegisteredType*, std::less<>> _byName;
    std::unordered_map<std::type_index, const RegisteredType*> _byType;
};

}  // namespace engine
