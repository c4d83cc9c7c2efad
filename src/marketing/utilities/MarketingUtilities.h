#pragma once
// Small text helpers of the marketing layer's log lines.

#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/EnumInfo.h"

#include <cstdint>
#include <string>

namespace VantorGames::Marketing {
class Parameters;
}

namespace VantorGames::Marketing::Utilities {

class MarketingUtilities {
public:
    // The bag as one line, "a:x, n:3, ratio:0.5": text entries, then integers, then floats, each
    // kind in the order its keys were first set. An absent or empty bag gives the empty text
    // (the custom text is never shown). One shared builder is reused, so the result is a copy.
    static std::string ParamsToString(const Parameters* parameters);

    // An enumeration value's registered name, or its number when it has none.
    template <typename E>
    static std::string NameOf(E value) {
        const std::string* name = engine::EnumInfoOf<E>().NameOf(static_cast<std::int64_t>(value));
        return name ? *name : std::to_string(static_cast<std::int64_t>(value));
    }

private:
    static inline std::string _builder;
};

}  // namespace VantorGames::Marketing::Utilities
