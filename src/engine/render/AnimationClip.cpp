/*
 * Turns clip time into normalised time and normalised time into a track's offset. Callers pass the
 * result of NormalizedTime to Sample, which scales the track's amplitude by its wave.
 */
#include "engine/render/AnimationClip.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 AnimationTrack::Sample(float t) const {
    float w = 0.0f;
    switch (wave) {
        case Wave::Sine:
            w = std::sin(glm::two_pi<float>() * (cycles * t + phase));
            break;
        case Wave::Bounce:
            w = std::abs(std::sin(glm::two_pi<float>() * (cycles * t + phase)));
            break;
        case Wave::Ramp: {
            const float x = std::clamp(t, 0.0f, 1.0f);
            // Smoothstep, with no slope at either end: x = 0.25 gives 0.0625 * 2.5 = 0.156.
            w = x * x * (3.0f - 2.0f * x);
            break;
        }
        case Wave::Pulse:
            w = std::sin(glm::pi<float>() * std::clamp(t, 0.0f, 1.0f));
            break;
        case Wave::Hold:
            w = 1.0f;
            break;
    }
    return amplitude * w;
}

float AnimationClip::NormalizedTime(float seconds) const {
    // Written as a negation so that a NaN length is caught along with zero and negative ones; such
    // a clip sits at its end.
    if (!(length > 0.0f)) return 1.0f;
    const float t = seconds / length;
    if (!loop) return std::clamp(t, 0.0f, 1.0f);
    // floor keeps negative times in the cycle too: with a length of 2, 5 seconds gives 2.5 and so
    // 0.5, and -0.5 seconds gives 0.75.
    return t - std::floor(t);
}

}  // namespace engine
