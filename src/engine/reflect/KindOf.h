/*
 * Maps a C++ member type, at compile time, to a static KindInfo that code without the type can use
 * at run time. KindOf picks the descriptor by a chain of type tests; scalars share a plain
 * KindInfo per FieldKind, while compound types get a class from `detail` that casts untyped
 * pointers back to the real type. Containers call KindOf again for their element, so nested types
 * resolve one level at a time: a vector of optional<int> leads to an optional kind, and that to
 * Int.
 */
#pragma once
// KindOf<M>(): the run-time description of a member type, one static instance per type.
// Supported: bool, int, int64_t, float, double, std::string, described enumerations,
// glm::vec2/vec3/vec4, glm::quat, engine::Color, std::vector<any> (not of bool: its elements
// have no address), std::optional<any>, described structs, Ref<GameObject>, Ref<SomeComponent>
// and raw nlohmann::json. Anything else stops the build with a message naming the member type.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/EnumKind.h"
#include "engine/reflect/KindInfo.h"
#include "engine/reflect/ListKind.h"
#include "engine/reflect/ObjectKind.h"
#include "engine/reflect/OptionalKind.h"
#include "engine/reflect/ReferenceKind.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class TypeInfo;
template <typename T>
class TypeDescriptor;

// A struct describes its fields with `static void Describe(engine::TypeDescriptor<T>& d)`.
template <typename T>
concept Described = requires(TypeDescriptor<T>& d) { T::Describe(d); };

// A declaration is enough here, since only DescribedKind::Type calls it; the definition must be
// visible where that gets instantiated.
template <Described T>
const TypeInfo& TypeInfoOf();

// Declared ahead of the classes below because their Element methods call it, while its own body
// needs those classes complete.
template <typename M>
const KindInfo& KindOf();

namespace detail {

// Depends on M, so a static_assert on it fails only when the branch holding it is instantiated,
// not when the template is merely parsed.
template <typename M>
inline constexpr bool AlwaysFalse = false;

// The traits here recognise a template by partial specialisation, as is_same can only compare
// complete types. This one accepts a vector with any allocator.
template <typename M>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <typename M>
struct IsOptional : std::false_type {};
template <typename E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <typename M>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

// Every `list` pointer must point at a V, the exact vector type the kind was made for.
template <typename V>
class VectorKind final : public ListKind {
public:
    const KindInfo& Element() const override { return KindOf<typename V::value_type>(); }
    std::size_t Size(const void* list) const override { return static_cast<const V*>(list)->size(); }
    void Resize(void* list, std::size_t size) const override { static_cast<V*>(list)->resize(size); }
    // The index is not checked and must be below Size. The address is good only until the vector
    // reallocates, so fetch it again after a Resize that grows the list.
    void* At(void* list, std::size_t index) const override { return &(*static_cast<V*>(list))[index]; }
};

// Value gives null for an empty optional, which is how a caller tells whether there is something
// to read.
template <typename O>
class StdOptionalKind final : public OptionalKind {
public:
    const KindInfo& Element() const override { return KindOf<typename O::value_type>(); }
    void* Value(void* optional) const override {
        auto& o = *static_cast<O*>(optional);
        return o ? &*o : nullptr;
    }
    // Any value already held is destroyed and replaced by a value-initialised one, so use Value to
    // edit what is there.
    void* Emplace(void* optional) const override { return &static_cast<O*>(optional)->emplace(); }
    void Reset(void* optional) const override { static_cast<O*>(optional)->reset(); }
};

// Carries enumerators as int64 whatever their underlying type, so callers need to handle only one
// integer type.
template <typename E>
class EnumKindOf final : public EnumKind {
public:
    using Underlying = std::underlying_type_t<E>;
    const EnumInfo& Enum() const override { return EnumInfoOf<E>(); }
    std::int64_t Read(const void* member) const override {
        // Going through the underlying type keeps its signedness: an enumerator stored as unsigned
        // char 200 reads as 200, not as -56.
        return static_cast<std::int64_t>(static_cast<Underlying>(*static_cast<const E*>(member)));
    }
    // The cast to the underlying type does not check the range. WriteFieldValue passes only
    // numbers that the enumeration's EnumInfo knows.
    void Write(void* member, std::int64_t value) const override {
        *static_cast<E*>(member) = static_cast<E>(static_cast<Underlying>(value));
    }
};

template <typename T>
class DescribedKind final : public ObjectKind {
public:
    const TypeInfo& Type() const override { return TypeInfoOf<T>(); }
};

// Lets code that knows only a GameObject fill and follow a Ref<T>, whether T is GameObject itself
// or a component class.
template <typename T>
class RefKind final : public ReferenceKind {
public:
    static constexpr bool IsObject = std::is_same_v<T, GameObject>;
    static_assert(IsObject || std::is_base_of_v<Component, T>, "a Ref field points at a GameObject or a Component");

    std::type_index TargetType() const override { return typeid(T); }
    bool TargetsGameObject() const override { return IsObject; }
    std::string TargetName() const override { return SimpleTypeName<T>(); }
    // For a component type the ref is aimed at the component found on `target`, not at the target
    // itself. The result is the ref's own alive() after the change, and the previous reference is
    // replaced whatever that says.
    bool Bind(void* member, GameObject& target) const override {
        auto& ref = *static_cast<Ref<T>*>(member);
        if constexpr (IsObject) {
            ref.Reset(&target);
        } else {
            ref.Reset(target.GetComponent<T>());
        }
        return ref.alive();
    }
    Object* TargetObject(const void* member) const override { return static_cast<const Ref<T>*>(member)->get(); }
    GameObject* Target(const void* member) const override {
        T* target = static_cast<const Ref<T>*>(member)->get();
        if constexpr (IsObject) {
            return target;
        } else {
            // A component leads to the game object that owns it, and an empty ref gives null
            // instead of being followed.
            return target ? &target->gameObject() : nullptr;
        }
    }
};

// One instance exists per FieldKind value, so every field of a scalar type shares the same
// address.
template <FieldKind K>
const KindInfo& ScalarKind() {
    static const KindInfo kind(K);
    return kind;
}

}  // namespace detail

// Only the branch that matches M is instantiated, so its static_assert and static object exist
// just for that type. M must be the plain type: `const int` equals none of the scalars and ends in
// the last branch. Each descriptor is built on first use and lasts until program exit, which lets
// FieldInfo hold a bare pointer to it.
template <typename M>
const KindInfo& KindOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return detail::ScalarKind<FieldKind::Bool>();
    } else if constexpr (std::is_same_v<M, int>) {
        return detail::ScalarKind<FieldKind::Int>();
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
        return detail::ScalarKind<FieldKind::Int64>();
    } else if constexpr (std::is_same_v<M, float>) {
        return detail::ScalarKind<FieldKind::Float>();
    } else if constexpr (std::is_same_v<M, double>) {
        return detail::ScalarKind<FieldKind::Double>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        return detail::ScalarKind<FieldKind::Text>();
    } else if constexpr (std::is_same_v<M, glm::vec2>) {
        return detail::ScalarKind<FieldKind::Vec2>();
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        return detail::ScalarKind<FieldKind::Vec3>();
    } else if constexpr (std::is_same_v<M, glm::vec4>) {
        return detail::ScalarKind<FieldKind::Vec4>();
    } else if constexpr (std::is_same_v<M, glm::quat>) {
        return detail::ScalarKind<FieldKind::Quat>();
    } else if constexpr (std::is_same_v<M, Color>) {
        return detail::ScalarKind<FieldKind::Color>();
    } else if constexpr (std::is_same_v<M, nlohmann::json>) {
        return detail::ScalarKind<FieldKind::Json>();
    } else if constexpr (std::is_enum_v<M>) {
        // Without this, an enumeration lacking a description would fail deep inside EnumKindOf
        // with a less helpful message.
        static_assert(DescribedEnum<M>, "enumeration fields need a DescribeEnum(engine::EnumDescriptor<E>&) function");
        static const detail::EnumKindOf<M> kind;
        return kind;
    } else if constexpr (detail::IsVector<M>::value) {
        static_assert(!std::is_same_v<typename M::value_type, bool>, "std::vector<bool> has no addressable elements");
        static const detail::VectorKind<M> kind;
        return kind;
    } else if constexpr (detail::IsOptional<M>::value) {
        static const detail::StdOptionalKind<M> kind;
        return kind;
    } else if constexpr (detail::IsRef<M>::value) {
        // Recovers T from Ref<T> by looking at what get() points to: dereferencing gives T&, and
        // remove_cvref_t strips the reference.
        static const detail::RefKind<std::remove_cvref_t<decltype(*std::declval<M>().get())>> kind;
        // Described comes last among the tests, so a type matched earlier keeps its own kind even
        // if it also has a Describe function.
        return kind;
    } else if constexpr (Described<M>) {
        static const detail::DescribedKind<M> kind;
        return kind;
    } else {
        static_assert(detail::AlwaysFalse<M>, "this member type has no field kind: describe it or add a kind");
    }
}

}  // namespace engine
