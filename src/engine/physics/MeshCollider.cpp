/*
 * Holds a mesh and describes it to a ShapeBuilder as a convex hull or as triangles, calling
 * ShapeChanged when the data or the flag changes.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    // Setting the same value again must not cost a ShapeChanged.
    if (_convex == convex) return;
    _convex = convex;
    ShapeChanged();
}

void MeshCollider::DescribeShape(ShapeBuilder& builder) const {
    if (_convex) {
        builder.ConvexHull(_vertices);
    } else {
        builder.TriangleMesh(_vertices, _indices);
    }
}

}  // namespace engine
