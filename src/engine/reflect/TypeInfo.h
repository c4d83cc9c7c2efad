#pragma once
// The field table of one described type: its fields, properties and actions in declaration
// order (a base's first), as the debug panel lists them and JSON and remote binding walk them.

#include "engine/core/Event.h"
#include "engine/reflect/FieldInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Raised by an object with the name of a value that changed, so a panel showing it re-reads.
using FieldChangedEvent = Event<const std::string&>;

class TypeInfo {
public:
    using ChangedEventAccess = std::function<FieldChangedEvent*(void* object)>;

    TypeInfo(std::vector<FieldInfo> fields, ChangedEventAccess changedEvent)
        : _fields(std::move(fields)), _changedEvent(std::move(changedEvent)) {}

    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const FieldInfo* Find(std::string_view name) const;

    // The object's change notification when its type declares one (TypeDescriptor::ChangedEvent).
    bool HasChangedEvent() const { return static_cast<bool>(_changedEvent); }
    FieldChangedEvent* ChangedEvent(void* object) const { return _changedEvent ? _changedEvent(object) : nullptr; }

private:
    std::vector<FieldInfo> _fields;
    ChangedEventAccess _changedEvent;
};

}  // namespace engine
