#pragma once
// An enumeration member: its registered names and reading/writing its value as a 64-bit integer
// whatever the enumeration's underlying type.

#include "engine/reflect/KindInfo.h"

#include <cstdint>

namespace engine {

class EnumInfo;

class EnumKind : public KindInfo {
public:
    EnumKind() : KindInfo(FieldKind::Enum) {}

    virtual const EnumInfo& Enum() const = 0;
    virtual std::int64_t Read(const void* member) const = 0;
    virtual void Write(void* member, std::int64_t value) const = 0;
};

}  // namespace engine
