/*
 * Walks a type's field table and overwrites its bindable fields with remote values, passing each
 * field's present value as the fallback for an absent key. UseService comes first, then Apply for
 * each configuration, and WarnUnreadRemoteKeys last. The bindings share one set of requested keys,
 * which that last step compares with the keys the service holds; run too early, it would report
 * keys that a later binding still reads.
 */
#include "utilities/RemoteConfigHelper.h"

#include "engine/core/EditDistance.h"
#include "engine/core/Log.h"
#include "engine/reflect/InvariantNumber.h"
#include "engine/services/RemoteConfigService.h"

#include <string>
#include <variant>

namespace {
// Null until UseService sets it, and Apply then returns at once. The service has to outlive its
// use here.
const engine::RemoteConfigService* service = nullptr;
}

void RemoteConfigHelper::UseService(const engine::RemoteConfigService* remoteService) {
    service = remoteService;
    _requestedKeys.clear();
}

const engine::RemoteConfigService* RemoteConfigHelper::Service() { return service; }

void RemoteConfigHelper::Apply(const engine::TypeInfo& type, void* object, bool autoRemoteConfig,
                               std::string_view keyPrefix) {
    if (!service) return;
    for (const engine::FieldInfo& field : type.Fields()) {
        // Properties and actions are not fields of the object: only stored members are bound.
        if (!field.IsStored() || field.Markers().notBound) continue;
        // NotBound has already been tested, so it wins over both RemoteParameter and automatic
        // binding.
        if (!autoRemoteConfig && !field.Markers().remoteParameter) continue;
        BindField(*service, field, object, keyPrefix);
    }
}

void RemoteConfigHelper::BindField(const engine::RemoteConfigService& remote, const engine::FieldInfo& field,
                                   void* object, std::string_view keyPrefix) {
    const std::string key = field.RemoteKey(keyPrefix);
    // The variant must hold the type that belongs to the field's kind: std::get in the cases below
    // throws on a mismatch.
    const engine::FieldValue current = field.Get(object);
    engine::FieldValue bound;
    switch (field.Kind()) {
        case engine::FieldKind::List:
            if (!field.IsNumberList()) return;
            // Recorded whether or not the text turns out to be usable, so a malformed list is not
            // reported a second time as an unread key.
            _requestedKeys.insert(key);
            // A malformed element leaves the list as it was (the field logs why).
            field.SetNumberListText(object, remote.GetString(key, field.NumberListText(object)));
            return;
        case engine::FieldKind::Bool: bound = remote.GetBool(key, std::get<bool>(current)); break;
        case engine::FieldKind::Int: bound = remote.GetInt(key, std::get<int>(current)); break;
        case engine::FieldKind::Int64: bound = remote.GetLong(key, std::get<std::int64_t>(current)); break;
        case engine::FieldKind::Float: bound = remote.GetFloat(key, std::get<float>(current)); break;
        case engine::FieldKind::Double: bound = remote.GetDouble(key, std::get<double>(current)); break;
        case engine::FieldKind::Text: bound = remote.GetString(key, std::get<std::string>(current)); break;
        // Leaves before the key is recorded, so a remote key naming a field of such a kind shows
        // up among the unread ones.
        default: return;
    }
    _requestedKeys.insert(key);
    if (FitsRange(field, bound, key)) field.Set(object, bound);
}

bool RemoteConfigHelper::FitsRange(const engine::FieldInfo& field, const engine::FieldValue& value,
                                   const std::string& key) {
    if (!field.Markers().range) return true;
    const engine::FieldRange& range = *field.Markers().range;
    const std::optional<double> number = std::visit(
        [](const auto& v) -> std::optional<double> {
            using V = std::decay_t<decltype(v)>;
            // C++ counts bool as arithmetic, so it is excluded by name; bools and texts yield no
            // number and pass the range test.
            if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) return static_cast<double>(v);
            return std::nullopt;
        },
        value);
    // Both ends belong to the range: for 0 to 10, 10 is accepted and 10.5 refused. NaN fails both
    // comparisons and is refused too.
    if (!number || (*number >= range.min && *number <= range.max)) return true;
    engine::Log::Warning("remote config: \"{}\" is {}, outside {} to {}; {} keeps its value", key,
                         engine::FormatInvariant(*number), engine::FormatInvariant(range.min),
                         engine::FormatInvariant(range.max), field.Name());
    return false;
}

int RemoteConfigHelper::WarnUnreadRemoteKeys() {
    if (!service) return 0;
    int unread = 0;
    for (const std::string& key : service->Keys()) {
        if (_requestedKeys.contains(key)) continue;
        ++unread;
        std::string_view closest;
        for (const std::string& known : _requestedKeys) {
            // The first key is taken unconditionally, and a later one must be strictly closer. For
            // "sped", both "speed" and "spend" are one edit away, so "speed" wins by coming first
            // in the sorted set.
            if (closest.empty() || engine::EditDistance(key, known) < engine::EditDistance(key, closest)) closest = known;
        }
        if (closest.empty()) {
            engine::Log::Warning("remote config: no setting reads \"{}\"; it is ignored", key);
        } else {
            engine::Log::Warning("remote config: no setting reads \"{}\"; it is ignored (did you mean \"{}\"?)", key,
                                 closest);
        }
    }
    return unread;
}
