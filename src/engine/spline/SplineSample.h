#pragma once
// What a spline path answers for one place on it.

#include <glm/glm.hpp>

namespace engine {

struct SplineSample {
    glm::vec3 position{0.0f};
    // Unit direction of travel.
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // Unit vector up x forward: to the right of someone walking the path upright, in the
    // engine's left-handed axes (+x right, +y up, +z forward). With the default point normals
    // it is horizontal.
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    // Unit vector perpendicular to forward and right, on the side of the point normals.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float size = 0.0f;
    // The path parameter in [0, 1] this sample was taken at.
    double percent = 0.0;
};

}  // namespace engine
