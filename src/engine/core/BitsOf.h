#pragma once

#include <cstring>

namespace engine {

// A value's bits, by copy. std::bit_cast is missing from the browser build's standard library
// (libc++ 13), so code that keys or hashes floats by their exact bits goes through this.
template <typename Bits, typename Value>
Bits BitsOf(Value value) {
    static_assert(sizeof(Bits) == sizeof(Value));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace engine
