#pragma once
// How a type declares its field table, once, in a static member:
//
//     struct WindowSettings {
//         float Brightness = 1;
//         std::vector<int> Sizes;
//         static void Describe(engine::TypeDescriptor<WindowSettings>& d) {
//             d.Field("Brightness", &WindowSettings::Brightness).Range(0, 2).Category("Display");
//             d.Field("Sizes", &WindowSettings::Sizes).NotBound();
//         }
//     };
//
// TypeInfoOf<T>() builds the table on first use and keeps it for the rest of the run.

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/KindOf.h"
#include "engine/reflect/TypeInfo.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class TypeDescriptor {
public:
    // Sets the markers of the member just declared.
    class FieldBuilder {
    public:
        FieldBuilder(std::vector<FieldInfo>& fields, std::size_t index) : _fields(fields), _index(index) {}

        FieldBuilder& NotBound() { return Edit([](FieldMarkers& m) { m.notBound = true; }); }
        FieldBuilder& RemoteParameter() { return Edit([](FieldMarkers& m) { m.remoteParameter = true; }); }
        FieldBuilder& KeyPrefix() { return Edit([](FieldMarkers& m) { m.keyPrefix = true; }); }
        FieldBuilder& Required() { return Edit([](FieldMarkers& m) { m.required = true; }); }
        FieldBuilder& Range(double min, double max) {
            return Edit([=](FieldMarkers& m) { m.range = FieldRange{min, max}; });
        }
        FieldBuilder& Category(std::string category) {
            return Edit([&](FieldMarkers& m) { m.category = std::move(category); });
        }
        FieldBuilder& TemplateName() { return Edit([](FieldMarkers& m) { m.templateName = true; }); }
        // The named template's root must carry a Root component: the code looks it up there.
        template <typename Root>
        FieldBuilder& TemplateName() {
            return Edit([](FieldMarkers& m) {
                m.templateName = true;
                m.templateRoot = &typeid(Root);
            });
        }
        template <typename Base>
        FieldBuilder& TypeSelector() {
            return Edit([](FieldMarkers& m) { m.typeSelectorBase = &typeid(Base); });
        }

    private:
        template <typename F>
        FieldBuilder& Edit(F&& edit) {
            edit(_fields[_index].EditMarkers());
            return *this;
        }

        std::vector<FieldInfo>& _fields;
        std::size_t _index;
    };

    // A data member of T (or of a base of T).
    template <typename M, typename C>
    FieldBuilder Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        return Add(FieldInfo::Member(std::move(name), KindOf<M>(), [member](void* object) -> void* {
            return &(static_cast<T*>(object)->*member);
        }));
    }

    // A value behind a getter (called with const T&) and a setter (called with T& and the
    // value; one returning bool may refuse it); scalars and enumerations only. Member function
    // pointers work as both.
    template <typename Get, typename Set>
    FieldBuilder Property(std::string name, Get get, Set set) {
        using M = std::decay_t<std::invoke_result_t<Get, const T&>>;
        static_assert(std::is_arithmetic_v<M> || std::is_same_v<M, std::string> || std::is_enum_v<M>,
                      "properties hold scalars or enumerations");
        const KindInfo& kind = KindOf<M>();
        auto apply = [set](T& target, M value) {
            if constexpr (std::is_same_v<std::invoke_result_t<Set, T&, M>, bool>) {
                return std::invoke(set, target, std::move(value));
            } else {
                std::invoke(set, target, std::move(value));
                return true;
            }
        };
        auto getter = [get](const void* object) {
            const M value = std::invoke(get, *static_cast<const T*>(object));
            return ReadFieldValue(KindOf<M>(), &value);
        };
        auto setter = [get, apply](void* object, const FieldValue& value) {
            T& target = *static_cast<T*>(object);
            M converted = std::invoke(get, std::as_const(target));
            if (!WriteFieldValue(KindOf<M>(), &converted, value)) return false;
            return apply(target, std::move(converted));
        };
        auto editor = [get, apply](void* object, const std::function<void(void*)>& edit) {
            T& target = *static_cast<T*>(object);
            M value = std::invoke(get, std::as_const(target));
            edit(&value);
            return apply(target, std::move(value));
        };
        return Add(FieldInfo::Property(std::move(name), kind, std::move(getter), std::move(setter), std::move(editor)));
    }

    // A parameterless operation, called with T&.
    template <typename F>
    FieldBuilder Action(std::string name, F action) {
        return Add(FieldInfo::Action(std::move(name), [action](void* object) {
            std::invoke(action, *static_cast<T*>(object));
        }));
    }

    // Takes in the described base's table; call it first so the base's fields come first.
    template <Described B>
    void Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of this type");
        constexpr auto toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        const TypeInfo& base = TypeInfoOf<B>();
        for (const FieldInfo& field : base.Fields()) _fields.push_back(field.Rebased(toBase));
        if (base.HasChangedEvent()) {
            _changedEvent = [toBase, &base](void* object) { return base.ChangedEvent(toBase(object)); };
        }
    }

    // The object's FieldChangedEvent member, for panels that show its values.
    template <typename C>
    void ChangedEvent(FieldChangedEvent C::*event) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        _changedEvent = [event](void* object) { return &(static_cast<T*>(object)->*event); };
    }

    TypeInfo Build() {
        for (std::size_t i = 0; i < _fields.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (_fields[i].Name() == _fields[j].Name()) {
                    Log::Error("{} declares the field \"{}\" twice", SimpleTypeName<T>(), _fields[i].Name());
                }
            }
        }
        return TypeInfo(std::move(_fields), std::move(_changedEvent));
    }

private:
    FieldBuilder Add(FieldInfo field) {
        _fields.push_back(std::move(field));
        return FieldBuilder(_fields, _fields.size() - 1);
    }

    std::vector<FieldInfo> _fields;
    TypeInfo::ChangedEventAccess _changedEvent;
};

template <Described T>
const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = [] {
        TypeDescriptor<T> d;
        T::Describe(d);
        return d.Build();
    }();
    return info;
}

}  // namespace engine
