#pragma once
// The geometry of one graphic: triangles grouped into batches by the atlas they sample. Text
// needs two kinds of batch — glyphs from a font's distance-field atlas and inline sprites from
// the sprite atlas — so a mesh holds a short list of them, drawn in order.

#include "engine/core/Color.h"
#include "engine/ui/UiVertex.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class AtlasBitmap;

// How a batch's atlas is read: colours with alpha, or a glyph distance field.
enum class UiTextureKind { Rgba, Sdf };

struct UiMeshBatch {
    const AtlasBitmap* texture = nullptr;
    UiTextureKind kind = UiTextureKind::Rgba;
    // Distance-field glyphs only: an outline as a fraction (0..1) of the field's reach.
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class UiMesh {
public:
    void Clear() { _batches.clear(); }
    // The last batch when it reads the same atlas the same way, else a new one.
    UiMeshBatch& Batch(const AtlasBitmap* texture, UiTextureKind kind);

    // An axis-aligned quad; `uvMin` is the atlas corner of the quad's upper-left.
    static void AddQuad(UiMeshBatch& batch, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color);
    static void AddTriangle(UiMeshBatch& batch, const UiVertex& a, const UiVertex& b, const UiVertex& c);

    std::vector<UiMeshBatch>& batches() { return _batches; }
    const std::vector<UiMeshBatch>& batches() const { return _batches; }
    std::size_t VertexCount() const;

private:
    std::vector<UiMeshBatch> _batches;
};

}  // namespace engine
