#pragma once
// Procedural animation as data: a clip is a set of tracks, each moving one property of one
// child transform by a simple wave over the clip. We have no skinned models, so a "run cycle"
// is legs swinging on sines and a body bouncing; a "death fall" is a ramp tipping the body
// over. The game builds its characters' clips this way.
//
// A track's value at normalised clip time t (0..1 over `length`) is amplitude × wave(t). It is
// an offset from the target's rest pose: added to the position, added as Euler degrees to the
// rotation, or added as a fraction to the scale (0.1 = 10 % larger).

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct AnimationTrack {
    enum class Property { Position, Rotation, Scale };
    enum class Wave {
        Sine,    // sin(2π (cycles t + phase)): swinging limbs
        Bounce,  // |sin(2π (cycles t + phase))|: a bob that lands twice per cycle (two steps)
        Ramp,    // eased 0 → 1 over the clip, then held: falls, leans
        Pulse,   // 0 → 1 → 0 over the clip: flinches, recoils
        Hold,    // 1 throughout: a fixed pose while the clip plays
    };

    // A '/'-separated path of child names below the animated object; empty for the object itself.
    std::string target;
    Property property = Property::Rotation;
    Wave wave = Wave::Sine;
    glm::vec3 amplitude{0.0f};
    float cycles = 1.0f;  // Sine and Bounce: waves per clip length
    float phase = 0.0f;   // Sine and Bounce: fraction of a wave

    glm::vec3 Sample(float normalizedTime) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;     // a clip that does not loop holds its last pose
    std::vector<AnimationTrack> tracks;

    // Clip time (seconds since it started) to normalised time, looped or held.
    float NormalizedTime(float seconds) const;
};

}  // namespace engine
