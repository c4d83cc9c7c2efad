#pragma once
// The procedural shapes everything in the game is built from (we ship no models). The unit
// shapes are made once and shared, so every box in a level is the same Mesh and draws in one
// instanced call; scale the transform for other sizes. Faces wind counter-clockwise seen from
// outside (cross(b - a, c - a) points along the normal), like MeshData asks.
//
// Sizes follow the usual unit primitives: Box 1×1×1, Sphere diameter 1, Capsule and Cylinder
// diameter 1 and height 2 along y, Cone base diameter 1 and height 1 along y, Plane 10×10 in
// x-z facing up, Quad 1×1 in x-y facing −z (towards a camera that looks along +z). All are
// centred on their origin.

#include "engine/render/Mesh.h"
#include "engine/spline/RoadMeshBuilder.h"

#include <memory>

namespace engine {

class SplinePath;

class Meshes {
public:
    static std::shared_ptr<const Mesh> Box();
    static std::shared_ptr<const Mesh> Sphere();
    static std::shared_ptr<const Mesh> Capsule();
    static std::shared_ptr<const Mesh> Cylinder();
    static std::shared_ptr<const Mesh> Cone();
    static std::shared_ptr<const Mesh> Plane();
    static std::shared_ptr<const Mesh> Quad();

    // The flat road strip along a path (see RoadMeshBuilder for its two UV channels).
    static std::shared_ptr<const Mesh> Road(const SplinePath& path, RoadMeshBuilder::Settings settings = {});

    // The raised kerbs on both sides of a road strip along the same path: each `width` wide just
    // outside the road's edge, `height` above the road surface, with its outer face running
    // `depth` below the surface so that the road reads as a slab from the chase camera.
    struct EdgeSettings {
        float width = 0.35f;
        float height = 0.25f;
        float depth = 0.6f;
        float samplesPerUnit = 1.0f;
    };
    static std::shared_ptr<const Mesh> RoadEdges(const SplinePath& path, EdgeSettings settings);
};

}  // namespace engine
