#pragma once
// UTF-8 to code points. Broken sequences become U+FFFD one byte at a time instead of stopping,
// so a bad string from content or remote configuration still shows what it can.

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

}  // namespace engine
