#pragma once
// The walking surface of a strip laid along a spline path, as RoadMeshBuilder lays it: as wide
// as the path's size at each place, flat across, facing the path's up. It is what a character
// controller walks on where a road's collider carries it, so that a step costs a few products
// instead of sweeps against the road's triangles.
//
// The path is measured into rows when the strip is first asked about (a level lays and rebuilds
// most of its pieces more than once before anyone walks on them); between two rows the strip is
// taken as straight, and a query starts from the rows it answered last, since a walker asks
// about nearly the same place every frame. Only a point's place across the ground counts, not
// its height: points before the first row, past the last or beyond an edge are off the strip.

#include "engine/physics/GroundSurface.h"
#include "engine/spline/SplinePath.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class SplineGround : public GroundSurface {
public:
    // The strip along the shape of the path's last Rebuild(), kept as it is now. A path of no
    // length gives no ground.
    explicit SplineGround(SplinePath path);

    bool PlaneAt(const glm::vec3& point, Plane& plane) const override;

private:
    struct Row {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        float halfWidth = 0.0f;
    };

    void Measure() const;
    // Whether `point`'s place lies past row `index`, along the path: positive past it.
    float Past(std::size_t index, const glm::vec3& point) const;

    SplinePath _path;
    mutable bool _measured = false;
    mutable std::vector<Row> _rows;
    // The first row of the stretch last answered.
    mutable std::size_t _hint = 0;
};

}  // namespace engine
