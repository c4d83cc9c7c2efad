#pragma once
// A shape made from a mesh in the object's local frame: triangles as index triples into the
// vertex list. Convex colliders use the convex hull of the vertices (indices are not needed);
// they are the only kind a moving Rigidbody can carry, so a non-convex mesh on a non-kinematic
// Rigidbody is taken as its hull, with a warning. Concave meshes are for static level geometry;
// as triggers they only notice shapes that cross their surface, not shapes wholly inside.

#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    // Triangles with an index past the vertex list (or a trailing partial triple) are dropped
    // with a warning.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices = {});
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }

    bool convex() const { return _convex; }
    void SetConvex(bool convex);

private:
    void DescribeShape(ShapeBuilder& builder) const override;

    std::vector<glm::vec3> _vertices;
    std::vector<std::uint32_t> _indices;
    bool _convex = false;
};

}  // namespace engine
