/*
 * Looks a field up by name in declaration order; the first match wins, and nullptr means none.
 */
#include "engine/reflect/TypeInfo.h"

namespace engine {

const FieldInfo* TypeInfo::Find(std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.Name() == name) return &field;
    }
    return nullptr;
}

}  // namespace engine
