#pragma once
// How an enumeration registers its names: a free function found next to the enumeration,
//
//     enum class Quality { Low, Medium, High };
//     inline void DescribeEnum(engine::EnumDescriptor<Quality>& d) {
//         d.Value("Low", Quality::Low).Value("Medium", Quality::Medium).Value("High", Quality::High);
//     }
//
// (for an enumeration nested in a class, a friend function defined in that class).
// EnumInfoOf<E>() builds the table on first use.

#include "engine/reflect/EnumInfo.h"

#include <string>
#include <type_traits>

namespace engine {

template <typename E>
class EnumDescriptor {
public:
    EnumDescriptor& Value(std::string name, E value) {
        _info.Add(std::move(name), static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
        return *this;
    }

    EnumInfo Build() { return std::move(_info); }

private:
    EnumInfo _info;
};

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumDescriptor<E>& d) { DescribeEnum(d); };

template <DescribedEnum E>
const EnumInfo& EnumInfoOf() {
    static const EnumInfo info = [] {
        EnumDescriptor<E> d;
        DescribeEnum(d);
        return d.Build();
    }();
    return info;
}

}  // namespace engine
