/*
 * Flattens the scene's visible graphics into one vertex buffer, one index buffer and a list of
 * draw commands. Build refreshes the layout first, because the matrices and clips read afterwards
 * depend on it, then hands Append the graphics that are neither fully transparent nor clipped to
 * nothing. Append moves their meshes into screen space and joins neighbouring batches of equal
 * state into one command.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiLayout.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <limits>

namespace engine {

// Leaves out firstIndex and indexCount: they say which run is drawn, not how, so commands equal in
// the rest can share one draw.
bool UiDrawCommand::SameState(const UiDrawCommand& other) const {
    return texture == other.texture && kind == other.kind && shader == other.shader &&
           shineLocation == other.shineLocation && outlineColor == other.outlineColor &&
           outlineWidth == other.outlineWidth && clip == other.clip;
}

void UiDrawList::Build(Scene& scene, glm::vec2 screenSize) {
    _screenSize = screenSize;
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    UiLayout::Refresh(scene, screenSize);
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::RootCanvases(scene)) canvas->CollectGraphics(graphics);
    for (Graphic* graphic : graphics) {
        const float alpha = CanvasGroup::Resolve(graphic->gameObject()).alpha;
        if (alpha <= 0) continue;
        const std::optional<UiRect> clip = RectMask::ClipFor(graphic->gameObject());
        if (clip && (clip->size.x <= 0 || clip->size.y <= 0)) continue;
        Append(*graphic, alpha, clip);
    }
}

void UiDrawList::Append(Graphic& graphic, float alpha, const std::optional<UiRect>& clip) {
    graphic.BuildMesh(_mesh);
    const glm::mat4& world = graphic.transform().localToWorldMatrix();
    const UiMaterial* material = graphic.material().get();
    for (const UiMeshBatch& batch : _mesh.batches()) {
        if (batch.indices.empty()) continue;
        UiDrawCommand command;
        command.texture = batch.texture;
        command.kind = batch.kind;
        command.shader = material ? material->shader() : UiMaterial::Shader::Default;
        command.shineLocation = material ? material->GetFloat("_ShineLocation") : 0;
        command.outlineColor = batch.outlineColor;
        command.outlineWidth = batch.outlineWidth;
        command.clip = clip;
        command.firstIndex = static_cast<std::uint32_t>(_indices.size());
        command.indexCount = static_cast<std::uint32_t>(batch.indices.size());

        // Batch indices count from the batch's own first vertex, so they are shifted by what is
        // already stored: with 8 vertices stored, 0 1 2 becomes 8 9 10.
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        glm::vec2 lo(std::numeric_limits<float>::max());
        glm::vec2 hi(std::numeric_limits<float>::lowest());
        for (UiVertex v : batch.vertices) {
            v.position = glm::vec2(world * glm::vec4(v.position, 0, 1));
            v.color.a *= alpha;
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            _vertices.push_back(v);
        }
        if (clip && clip->Intersect({lo, hi - lo}).size == glm::vec2(0)) {
            _vertices.resize(base);  // wholly outside its mask: nothing would show
            continue;
        }
        // Added only after the mask test, so a dropped batch leaves no gap in the indices and the
        // merge below can simply lengthen the previous run.
        for (std::uint32_t index : batch.indices) _indices.push_back(base + index);

        // Only the last command is tried: joining an earlier one would change what is drawn on
        // top.
        if (!_commands.empty() && _commands.back().SameState(command)) _commands.back().indexCount += command.indexCount;
        else _commands.push_back(command);
    }
}

}  // namespace engine
