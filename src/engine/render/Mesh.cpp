/*
 * Takes in mesh data, either at once or from a maker function run on the first Made() call, and
 * brings it into a consistent shape. Both ways end in Adopt, which repairs the indices, then fills
 * in normals and UVs, and last measures the bounds. Afterwards every index names an existing
 * vertex, and normals and uv0 have one entry per vertex.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Area-weighted vertex normals from the triangles, for meshes that came without usable ones.
std::vector<glm::vec3> ComputeNormals(const MeshData& data) {
    std::vector<glm::vec3> normals(data.positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const auto a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        // The cross product is left unnormalized: its length is twice the triangle's area, which
        // is what gives larger triangles more weight. The indices are used unchecked, so Adopt
        // must have dropped bad triangles before.
        const glm::vec3 n = glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float length = glm::length(n);
        // Vertices that no triangle uses, or whose normals cancel out, point up instead of being
        // divided by zero.
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    return normals;
}

}  // namespace

Mesh::Mesh(MeshData data) { Adopt(std::move(data)); }

Mesh::Mesh(std::function<MeshData()> make) : _make(std::move(make)) {}

const Mesh& Mesh::Made() const {
    if (_make) {
        const std::function<MeshData()> make = std::move(_make);
        // Cleared before the maker runs, so it runs once and a nested Made() call returns instead
        // of starting it again. A moved-from function is not sure to be empty, hence the explicit
        // null.
        _make = nullptr;
        Adopt(make());
    }
    return *this;
}

void Mesh::Adopt(MeshData data) const {
    _data = std::move(data);
    const std::size_t vertexCount = _data.positions.size();

    if (_data.indices.size() % 3 != 0) {
        Log::Warning("mesh has {} indices, not whole triangles; the last partial triangle is dropped",
                     _data.indices.size());
        // Integer division rounds down to whole triangles: 7 indices become 7 / 3 * 3 = 6. The
        // loop below relies on this when it reads i + 1 and i + 2.
        _data.indices.resize(_data.indices.size() / 3 * 3);
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(_data.indices.size());
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < _data.indices.size(); i += 3) {
        const bool valid =
            _data.indices[i] < vertexCount && _data.indices[i + 1] < vertexCount && _data.indices[i + 2] < vertexCount;
        // One bad index drops its whole triangle, so the ones after it keep their grouping in
        // threes.
        if (!valid) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), _data.indices.begin() + static_cast<std::ptrdiff_t>(i),
                    _data.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    if (dropped > 0) {
        Log::Warning("mesh has {} triangles naming vertices past its {} vertices; they are dropped", dropped,
                     vertexCount);
        _data.indices = std::move(kept);
    }

    if (_data.normals.size() != vertexCount) {
        // Empty normals just mean none were supplied, so they are computed without a warning.
        if (!_data.normals.empty()) {
            Log::Warning("mesh has {} normals for {} vertices; normals are recomputed", _data.normals.size(),
                         vertexCount);
        }
        _data.normals = ComputeNormals(_data);
    }
    // Patterns read uv0, so it is always there; the optional second channel is only kept when
    // it matches.
    if (_data.uv0.size() != vertexCount) {
        if (!_data.uv0.empty())
            Log::Warning("mesh has {} UVs for {} vertices; UVs are zeroed", _data.uv0.size(), vertexCount);
        _data.uv0.assign(vertexCount, glm::vec2(0.0f));
    }
    if (!_data.uv1.empty() && _data.uv1.size() != vertexCount) {
        Log::Warning("mesh has {} second-channel UVs for {} vertices; the channel is dropped", _data.uv1.size(),
                     vertexCount);
        _data.uv1.clear();
    }

    // Without vertices there is no first point to start from, and the bounds stay as they were.
    // Vertices outside any triangle count too.
    if (vertexCount > 0) {
        glm::vec3 lo = _data.positions.front(), hi = lo;
        for (const auto& p : _data.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        _bounds = Bounds::FromMinMax(lo, hi);
    }
}

std::shared_ptr<const Mesh> Mesh::Create(MeshData data) { return std::make_shared<const Mesh>(std::move(data)); }

// Mistakes in the maker's data are therefore reported on the first Made() call, not here.
std::shared_ptr<const Mesh> Mesh::CreateLater(std::function<MeshData()> make) {
    return std::shared_ptr<const Mesh>(new Mesh(std::move(make)));
}

}  // namespace engine
