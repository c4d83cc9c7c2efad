#pragma once
// A 64-bit FNV-1a hash of values fed in order, the same on every run and machine: integers go in
// as fixed-width little-endian bytes, floats by their bits (with -0 folded onto 0 and every NaN
// onto one), text with its length first so that ("ab","c") and ("a","bc") differ. Used to tell
// whether two runs ended in the same state; not for security.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class StableHash {
public:
    StableHash& Add(bool value);
    StableHash& Add(std::int64_t value);
    StableHash& Add(int value) { return Add(static_cast<std::int64_t>(value)); }
    StableHash& Add(float value);
    StableHash& Add(double value);
    StableHash& Add(std::string_view text);
    StableHash& Add(const char* text) { return Add(std::string_view(text)); }

    std::uint64_t Value() const { return _state; }
    // Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    void AddBytes(std::uint64_t bits, int byteCount);

    std::uint64_t _state = 0xcbf29ce484222325ull;
};

}  // namespace engine
