#pragma once
// Geometry that renderers draw: a MeshData checked once and frozen, with its local bounds.
// Meshes are shared (every box in a level points at the one box mesh), which is also what lets
// the GPU side draw identical meshes with one instanced call. To change a shape, build a new
// Mesh and hand it to the renderer; a GPU copy is dropped when its Mesh is gone.

// Bounds is the one box type of the engine; it is header-only, so this links nothing of physics.
#include "engine/core/Bounds.h"
#include "engine/spline/MeshData.h"

#include <cstddef>
#include <memory>

namespace engine {

class Mesh {
public:
    // Repairs what would crash or mislead a renderer, with a warning: triangles that name a
    // missing vertex (or a trailing partial triangle) are dropped, normals and UVs whose count
    // does not match the positions are recomputed (normals), zeroed (uv0) or dropped (uv1).
    explicit Mesh(MeshData data);
    static std::shared_ptr<const Mesh> Create(MeshData data);

    const MeshData& data() const { return _data; }
    const Bounds& bounds() const { return _bounds; }
    std::size_t VertexCount() const { return _data.positions.size(); }
    std::size_t TriangleCount() const { return _data.indices.size() / 3; }

private:
    MeshData _data;
    Bounds _bounds;
};

}  // namespace engine
