#pragma once
// The offset paths of punch and shake tweens, as pure functions of the tween's progress so that
// a vibrating tween needs no waypoint storage and can be evaluated at any time (loops, yoyo,
// rewinds of a sequence).
//
// Both paths leave the start value, visit `segments` waypoints at equal time steps and end
// exactly on the start value again. A punch alternates along its direction, each swing smaller
// than the last; elasticity (0..1) is how far it swings back past the start. A shake alternates
// around a random direction; randomness (0..180 degrees' worth) roughens the size and sign of
// every waypoint per axis, and with fade-out the waypoints shrink towards the end.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Vibration {
public:
    // Waypoints for `vibrato` vibrations per second over `duration` seconds; at least two.
    static int SegmentCount(int vibrato, float duration);

    static glm::vec3 Punch(const glm::vec3& punch, float t, int segments, float elasticity);
    // `seed` picks the random pattern: the same seed gives the same shake.
    static glm::vec3 Shake(const glm::vec3& strength, float t, int segments, float randomness, bool fadeOut,
                           std::uint32_t seed);
};

}  // namespace engine
