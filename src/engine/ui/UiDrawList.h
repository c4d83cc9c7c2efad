#pragma once
// Everything the screen UI draws in one frame, ready for a renderer: vertices in screen pixels
// (origin bottom-left, y up), triangle indices, and commands that each draw a run of indices
// with one atlas, one shader and one clip rectangle, in order (later on top). Built from the
// scene's canvases after the frame's updates; tests read it to see what would be drawn.

#include "engine/core/Color.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiVertex.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class AtlasBitmap;
class Graphic;
class Scene;

struct UiDrawCommand {
    const AtlasBitmap* texture = nullptr;
    UiTextureKind kind = UiTextureKind::Rgba;
    UiMaterial::Shader shader = UiMaterial::Shader::Default;
    float shineLocation = 0;  // the Shine shader's "_ShineLocation"
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    std::optional<UiRect> clip;  // screen pixels; none draws everywhere
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    bool SameState(const UiDrawCommand& other) const;
};

class UiDrawList {
public:
    // Runs the canvas pass for a window of this size, then collects every visible graphic.
    void Build(Scene& scene, glm::vec2 screenSize);

    glm::vec2 screenSize() const { return _screenSize; }
    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<UiDrawCommand>& commands() const { return _commands; }

private:
    void Append(Graphic& graphic, float alpha, const std::optional<UiRect>& clip);

    glm::vec2 _screenSize{0, 0};
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiDrawCommand> _commands;
    UiMesh _mesh;  // reused from graphic to graphic
};

}  // namespace engine
