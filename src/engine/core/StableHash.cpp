/*
 * Folds values byte by byte into one running state, so both the order and the width of what is
 * added shape the result. Reading the state does not close the hash; more can be added afterwards.
 */
#include "engine/core/StableHash.h"

#include "engine/core/BitsOf.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;

}  // namespace

// Shifting takes the lowest byte first whatever the machine's own byte order: 0x0102 over two
// bytes feeds 02, then 01.
void StableHash::AddBytes(std::uint64_t bits, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        _state ^= (bits >> (8 * i)) & 0xffu;
        _state *= kPrime;
    }
}

StableHash& StableHash::Add(bool value) {
    AddBytes(value ? 1u : 0u, 1);
    return *this;
}

StableHash& StableHash::Add(std::int64_t value) {
    AddBytes(static_cast<std::uint64_t>(value), 8);
    return *this;
}

StableHash& StableHash::Add(float value) {
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    // -0.0f compares equal to 0.0f, so this assignment clears a sign bit that would otherwise
    // change the hash.
    if (value == 0.0f) value = 0.0f;
    AddBytes(BitsOf<std::uint32_t>(value), 4);
    return *this;
}

StableHash& StableHash::Add(double value) {
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    if (value == 0.0) value = 0.0;
    AddBytes(BitsOf<std::uint64_t>(value), 8);
    return *this;
}

StableHash& StableHash::Add(std::string_view text) {
    Add(static_cast<std::int64_t>(text.size()));
    for (const char c : text) AddBytes(static_cast<unsigned char>(c), 1);
    return *this;
}

std::string StableHash::Hex() const { return fmt::format("{:016x}", _state); }

}  // namespace engine
