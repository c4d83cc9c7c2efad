#pragma once
// A std::vector member: its element kind and the operations on the vector's storage.

#include "engine/reflect/KindInfo.h"

#include <cstddef>

namespace engine {

class ListKind : public KindInfo {
public:
    ListKind() : KindInfo(FieldKind::List) {}

    virtual const KindInfo& Element() const = 0;
    virtual std::size_t Size(const void* list) const = 0;
    // New elements are value-initialised, so nested structs start from their defaults.
    virtual void Resize(void* list, std::size_t size) const = 0;
    virtual void* At(void* list, std::size_t index) const = 0;
    const void* At(const void* list, std::size_t index) const { return At(const_cast<void*>(list), index); }
};

}  // namespace engine
