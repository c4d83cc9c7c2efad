#pragma once
// The one random source of the game. Seeded once at start-up (--seed) so that headless runs
// repeat exactly; the generator (xoshiro128**) and the mapping to ranges are our own, so the
// same seed gives the same numbers on every compiler and library.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static std::uint32_t NextUInt();

private:
    static inline std::uint32_t _state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

}  // namespace engine
