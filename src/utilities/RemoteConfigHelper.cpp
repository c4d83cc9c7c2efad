#include "utilities/RemoteConfigHelper.h"

#include "engine/services/RemoteConfigService.h"

#include <string>

namespace {
const engine::RemoteConfigService* service = nullptr;
}

void RemoteConfigHelper::UseService(const engine::RemoteConfigService* remoteService) { service = remoteService; }

const engine::RemoteConfigService* RemoteConfigHelper::Service() { return service; }

void RemoteConfigHelper::Apply(const engine::TypeInfo& type, void* object, bool autoRemoteConfig,
                               std::string_view keyPrefix) {
    if (!service || !autoRemoteConfig) return;
    for (const engine::FieldInfo& field : type.Fields()) {
        // Properties and actions are not fields of the object: only stored members are bound.
        if (!field.IsStored() || field.Markers().notBound) continue;
        BindField(*service, field, object, keyPrefix);
    }
}

void RemoteConfigHelper::BindField(const engine::RemoteConfigService& remote, const engine::FieldInfo& field,
                                   void* object, std::string_view keyPrefix) {
    const std::string key = field.RemoteKey(keyPrefix);
    const engine::FieldValue current = field.Get(object);
    switch (field.Kind()) {
        case engine::FieldKind::List:
            // A malformed element leaves the list as it was (the field logs why).
            if (field.IsNumberList()) {
                field.SetNumberListText(object, remote.GetString(key, field.NumberListText(object)));
            }
            break;
        case engine::FieldKind::Bool:
            field.Set(object, remote.GetBool(key, std::get<bool>(current)));
            break;
        case engine::FieldKind::Int:
            field.Set(object, remote.GetInt(key, std::get<int>(current)));
            break;
        case engine::FieldKind::Int64:
            field.Set(object, remote.GetLong(key, std::get<std::int64_t>(current)));
            break;
        case engine::FieldKind::Float:
            field.Set(object, remote.GetFloat(key, std::get<float>(current)));
            break;
        case engine::FieldKind::Double:
            field.Set(object, remote.GetDouble(key, std::get<double>(current)));
            break;
        case engine::FieldKind::Text:
            field.Set(object, remote.GetString(key, std::get<std::string>(current)));
            break;
        default:
            break;
    }
}
