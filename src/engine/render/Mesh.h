#pragma once
// Geometry that renderers draw: a MeshData checked once and frozen, with its local bounds.
// Meshes are shared (every box in a level points at the one box mesh), which is also what lets
// the GPU side draw identical meshes with one instanced call. To change a shape, build a new
// Mesh and hand it to the renderer; a GPU copy is dropped when its Mesh is gone.

// Bounds is the one box type of the engine; it is header-only, so this links nothing of physics.
#include "engine/core/Bounds.h"
#include "engine/spline/MeshData.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Mesh {
public:
    // Repairs what would crash or mislead a renderer, with a warning: triangles that name a
    // missing vertex (or a trailing partial triangle) are dropped, normals and UVs whose count
    // does not match the positions are recomputed (normals), zeroed (uv0) or dropped (uv1).
    explicit Mesh(MeshData data);
    static std::shared_ptr<const Mesh> Create(MeshData data);
    // A mesh made (and checked) the first time anything reads it, so that a run that draws
    // nothing never pays for shapes such as the long strips generated along a path. `make` must
    // give the same data whenever it is called, so it captures copies of what it reads.
    static std::shared_ptr<const Mesh> CreateLater(std::function<MeshData()> make);

    const MeshData& data() const { return Made()._data; }
    const Bounds& bounds() const { return Made()._bounds; }
    std::size_t VertexCount() const { return data().positions.size(); }
    std::size_t TriangleCount() const { return data().indices.size() / 3; }

private:
    explicit Mesh(std::function<MeshData()> make);
    // Runs a pending `make` once (meshes are read on the main thread only).
    const Mesh& Made() const;
    void Adopt(MeshData data) const;

    mutable std::function<MeshData()> _make;
    mutable MeshData _data;
    mutable Bounds _bounds;
};

}  // namespace engine
