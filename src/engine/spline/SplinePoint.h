#pragma once
// One authored control point of a spline path.

#include <glm/glm.hpp>

namespace engine {

struct SplinePoint {
    glm::vec3 position{0.0f};
    // The path's width here (for a road, the road width); blended linearly between points.
    float size = 1.0f;
    // Which way is up here; tilting it banks the path. Blended between points.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
