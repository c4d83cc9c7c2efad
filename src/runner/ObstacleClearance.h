#pragma once
// Where the runner's body must go to stand clear of an obstacle it ran into. The body is a
// circle of `radius` round its feet on the road plane; the obstacle is its contact collider (an
// oriented box, or the collider's bounds for other shapes). The answer is the shortest move
// that separates them, either back along `forward` or sideways along the road's right; never
// forward, which would carry the body through the obstacle. Zero when they do not overlap.
//
// Height is left out on purpose: a bar at knee height blocks the runner as a wall does.

#include <glm/glm.hpp>

namespace engine {
class Collider;
}

class ObstacleClearance {
public:
    // Room kept between the body and the obstacle after a push, so the next frame does not
    // touch it again at once.
    static constexpr float Margin = 0.02f;

    static glm::vec3 Push(const engine::Collider& obstacle, const glm::vec3& feet, const glm::vec3& forward,
                          float radius);
};
