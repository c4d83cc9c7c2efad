#pragma once
// A std::optional member: its inner kind and the operations on the optional's storage.

#include "engine/reflect/KindInfo.h"

namespace engine {

class OptionalKind : public KindInfo {
public:
    OptionalKind() : KindInfo(FieldKind::Optional) {}

    virtual const KindInfo& Element() const = 0;
    // The held value, or nullptr when empty.
    virtual void* Value(void* optional) const = 0;
    const void* Value(const void* optional) const { return Value(const_cast<void*>(optional)); }
    // Replaces any held value with a default-constructed one and returns it.
    virtual void* Emplace(void* optional) const = 0;
    virtual void Reset(void* optional) const = 0;
};

}  // namespace engine
