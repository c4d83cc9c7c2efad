/*
 * Gathers a graphic's triangles: Batch picks the group to add to, and the Add methods append
 * corners plus indices counted from that batch's own first vertex.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

UiMeshBatch& UiMesh::Batch(const AtlasBitmap* texture, UiTextureKind kind) {
    // Only the last batch is compared, so atlases A, B, A give three batches and the drawing order
    // is kept.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().kind != kind) {
        // Growing the list may move its batches, so a reference returned earlier must not be used
        // after this.
        _batches.push_back({});
        _batches.back().texture = texture;
        _batches.back().kind = kind;
    }
    return _batches.back();
}

void UiMesh::AddQuad(UiMeshBatch& batch, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color) {
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    // Corners go lower-left, upper-left, upper-right, lower-right; y runs up but v runs down the
    // atlas, so min.y takes uvMax.y.
    batch.vertices.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}, color});
    batch.vertices.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}, color});
    batch.vertices.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}, color});
    batch.vertices.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(first + i);
}

void UiMesh::AddTriangle(UiMeshBatch& batch, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.push_back(a);
    batch.vertices.push_back(b);
    batch.vertices.push_back(c);
    for (std::uint32_t i : {0u, 1u, 2u}) batch.indices.push_back(first + i);
}

std::size_t UiMesh::VertexCount() const {
    std::size_t count = 0;
    for (const auto& batch : _batches) count += batch.vertices.size();
    return count;
}

}  // namespace engine
