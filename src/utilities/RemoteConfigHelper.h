#pragma once
// Overlays a configuration object with the publisher's remote values, once at start-up. Every
// bindable field of the object's field table is looked up under its name (or the instance's
// prefix followed by the name, for fields marked KeyPrefix); the remote value, or the field's
// own value when the key is absent, is written back. Fields marked NotBound are never touched;
// lists of numbers travel as '_'-joined text ("20_30_40", see FieldInfo::NumberListText and
// SetNumberListText); enumerations, colours, vectors, references, nested objects and lists of
// anything but numbers are left alone.
//
// Without automatic binding only fields marked RemoteParameter are bound; no field of this game
// carries that marker, so `autoRemoteConfig` false binds nothing.
//
// Any configuration binds the same way: describe its fields (engine/reflect) and call
//
//     RemoteConfigHelper::ApplyRemoteConfigForInstance(skillConfigs, true);
//     RemoteConfigHelper::ApplyRemoteConfigForInstance<UpgradeItemBase>(item, true, "RateUpgradeItem");
//
// A remote value the field cannot take — a wrong kind, a number beyond the field's kind or its
// declared range, infinity or NaN, a list with a blank or malformed piece or one outside the
// range — keeps the field's own value with one warning; start-up goes on. Once every configuration is bound,
// WarnUnreadRemoteKeys names the remote keys no field asked for (a tester's typo).

#include "engine/reflect/TypeDescriptor.h"

#include <set>
#include <string>
#include <string_view>

namespace engine {
class RemoteConfigService;
}

class RemoteConfigHelper {
public:
    // The separator of list elements in remote texts.
    static constexpr char ArraySeperatorChar = '_';

    // The one service every binding reads; not owned. Without one nothing is bound. Setting a
    // service forgets the keys asked for so far.
    static void UseService(const engine::RemoteConfigService* service);
    static const engine::RemoteConfigService* Service();

    // Binds the fields of T's table (T's bases' included) on `instance`; `keyPrefix` goes before
    // the names of prefixed fields.
    template <engine::Described T>
    static void ApplyRemoteConfigForInstance(T& instance, bool autoRemoteConfig, std::string_view keyPrefix = {}) {
        Apply(engine::TypeInfoOf<T>(), &instance, autoRemoteConfig, keyPrefix);
    }

    // Binds one object through its field table; `object` points at the described type.
    static void Apply(const engine::TypeInfo& type, void* object, bool autoRemoteConfig, std::string_view keyPrefix);

    // One warning per key the service holds that no binding asked for, naming the closest key
    // that was asked for. Returns how many there were.
    static int WarnUnreadRemoteKeys();

private:
    static void BindField(const engine::RemoteConfigService& service, const engine::FieldInfo& field, void* object,
                          std::string_view keyPrefix);
    // False, with a warning, for a number outside the field's declared range.
    static bool FitsRange(const engine::FieldInfo& field, const engine::FieldValue& value, const std::string& key);

    static inline std::set<std::string, std::less<>> _requestedKeys;
};
