#include "engine/tween/Vibration.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// 64 random bits for (seed, waypoint): counter-based, so any waypoint can be computed without
// the ones before it.
std::uint64_t Hash(std::uint32_t seed, int waypoint) {
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint32_t>(waypoint);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// `width` bits of `bits` from `shift` on, as a value in [0, 1).
float Unit(std::uint64_t bits, int shift, int width) {
    const std::uint64_t span = 1ull << width;
    return static_cast<float>((bits >> shift) & (span - 1)) / static_cast<float>(span);
}

// Walks a path of `segments` equal-time steps from zero through waypoint(0..segments-1).
template <typename Waypoint>
glm::vec3 AlongPath(float t, int segments, Waypoint waypoint) {
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    const int segment = std::min(static_cast<int>(position), segments - 1);
    const glm::vec3 from = segment == 0 ? glm::vec3(0.0f) : waypoint(segment - 1);
    return glm::mix(from, waypoint(segment), position - static_cast<float>(segment));
}
}  // namespace

int Vibration::SegmentCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

glm::vec3 Vibration::Punch(const glm::vec3& punch, float t, int segments, float elasticity) {
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return AlongPath(t, segments, [&](int i) {
        if (i >= segments - 1) return glm::vec3(0.0f);
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(segments);
        return (i % 2 == 0 ? punch : -punch * back) * decay;
    });
}

glm::vec3 Vibration::Shake(const glm::vec3& strength, float t, int segments, float randomness, bool fadeOut,
                           std::uint32_t seed) {
    const float rough = std::clamp(randomness / 180.0f, 0.0f, 1.0f);
    // The base sign per axis sets the shake's main direction; each waypoint's own draws
    // shorten it and, more rarely the rougher the shake, flip it.
    const std::uint64_t baseBits = Hash(seed, -1);
    glm::vec3 base;
    for (int axis = 0; axis < 3; ++axis) base[axis] = (baseBits >> axis) & 1u ? -1.0f : 1.0f;
    return AlongPath(t, segments, [&](int i) {
        if (i >= segments - 1) return glm::vec3(0.0f);
        const float decay = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        const float alternate = i % 2 == 0 ? 1.0f : -1.0f;
        const std::uint64_t bits = Hash(seed, i);
        glm::vec3 offset(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            if (strength[axis] == 0.0f) continue;  // most shakes are along one axis
            const float size = 1.0f - rough * Unit(bits, axis * 16, 16);
            const float flip = Unit(bits, 48 + axis * 5, 5) < rough * 0.5f ? -1.0f : 1.0f;
            offset[axis] = strength[axis] * base[axis] * alternate * size * flip;
        }
        return offset * decay;
    });
}

}  // namespace engine
