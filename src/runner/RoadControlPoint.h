#pragma once
// One authored point of a road piece's spline, in the piece's own frame: where the road's
// centre line passes and how wide the road is there (blended linearly to the next point).

#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

struct RoadControlPoint {
    // Points stay this close to the piece's origin: no level is longer, and what lines a road
    // grows with its length.
    static constexpr double MaxCoordinate = 10000;

    glm::vec3 position{0.0f};
    float width = 6.0f;

    static void Describe(engine::TypeDescriptor<RoadControlPoint>& d) {
        d.Field("position", &RoadControlPoint::position).Required().Range(-MaxCoordinate, MaxCoordinate);
        d.Field("width", &RoadControlPoint::width).Required().Range(0.5, 100.0);
    }
};
