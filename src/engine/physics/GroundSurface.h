#pragma once
// The walking surface of a solid, known in closed form (a road laid along a path, a flat floor):
// a character controller meets a collider that carries one through this answer alone, never
// through the collider's shape. That saves the mover its sweeps against the shape's triangles,
// and is right for solids that are only ever walked on from above: a capsule whose centre is
// below the surface, or whose place is off it, meets nothing of that collider. Rays, bodies and
// triggers still see the shape itself. The surface must lie within the shape's box: that is
// where the mover finds the solid at all.

#include <glm/glm.hpp>

namespace engine {

class GroundSurface {
public:
    // The surface as a plane touching it at one place.
    struct Plane {
        glm::vec3 point{0.0f};
        // Unit, pointing up out of the surface.
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };

    virtual ~GroundSurface() = default;

    // The surface beneath or above `point`, along the frame's up, both in the frame of the
    // collider's object; false where the surface does not reach.
    virtual bool PlaneAt(const glm::vec3& point, Plane& plane) const = 0;
};

}  // namespace engine
