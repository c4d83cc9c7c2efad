#pragma once
// Overlays a configuration object with the publisher's remote values, once at start-up. Every
// bindable field of the object's field table is looked up under its name (or the instance's
// prefix followed by the name, for fields marked KeyPrefix); the remote value, or the field's
// own value when the key is absent, is written back. Fields marked NotBound are never touched;
// lists of numbers travel as '_'-joined text ("20_30_40"); enumerations, colours, vectors,
// references and nested objects are left alone.
//
// Without automatic binding only fields carrying an explicit remote-parameter marker would be
// bound; no field of this game carries one, so `autoRemoteConfig` false binds nothing.

#include "engine/reflect/TypeDescriptor.h"

#include <string_view>

namespace engine {
class RemoteConfigService;
}

class RemoteConfigHelper {
public:
    // The separator of list elements in remote texts.
    static constexpr char ArraySeperatorChar = '_';

    // The one service every binding reads; not owned. Without one nothing is bound.
    static void UseService(const engine::RemoteConfigService* service);
    static const engine::RemoteConfigService* Service();

    template <engine::Described T>
    static void ApplyRemoteConfigForInstance(T& instance, bool autoRemoteConfig, std::string_view keyPrefix = {}) {
        Apply(engine::TypeInfoOf<T>(), &instance, autoRemoteConfig, keyPrefix);
    }

    // Binds one object through its field table; `object` points at the described type.
    static void Apply(const engine::TypeInfo& type, void* object, bool autoRemoteConfig, std::string_view keyPrefix);

private:
    static void BindField(const engine::RemoteConfigService& service, const engine::FieldInfo& field, void* object,
                          std::string_view keyPrefix);
};
