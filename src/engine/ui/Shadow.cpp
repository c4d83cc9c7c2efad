#include "engine/ui/Shadow.h"

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void Shadow::ShadeVertex(UiVertex& vertex) const {
    vertex.position += _effectDistance;
    const float alpha = _useGraphicAlpha ? _effectColor.a * vertex.color.a : _effectColor.a;
    vertex.color = _effectColor.WithAlpha(alpha);
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    for (UiMeshBatch& batch : mesh.batches()) {
        // The vertices in place become the shadow, so the existing triangles draw it first;
        // the unchanged copies are appended with their triangles on top.
        const auto count = static_cast<std::uint32_t>(batch.vertices.size());
        const std::size_t indexCount = batch.indices.size();
        batch.vertices.reserve(count * 2);
        for (std::uint32_t i = 0; i < count; ++i) batch.vertices.push_back(batch.vertices[i]);
        for (std::uint32_t i = 0; i < count; ++i) ShadeVertex(batch.vertices[i]);
        batch.indices.reserve(indexCount * 2);
        for (std::size_t i = 0; i < indexCount; ++i) batch.indices.push_back(batch.indices[i] + count);
    }
}

void Shadow::Describe(TypeDescriptor<Shadow>& d) {
    d.Field("effectColor", &Shadow::_effectColor);
    d.Field("effectDistance", &Shadow::_effectDistance);
    d.Field("useGraphicAlpha", &Shadow::_useGraphicAlpha);
}

}  // namespace engine
