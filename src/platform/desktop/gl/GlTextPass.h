#pragma once
// World texts as glyph quads sampled from their font's distance-field atlas: one instanced
// draw per font face in use. Each glyph carries its colours and edges, so outlined and plain
// labels share the draw. Inline sprites (the coin of a money text) are pictures, not glyphs:
// the sprite pass draws them in the text's frame (TextFrame).

#include "platform/desktop/gl/GlAtlasTextureCache.h"
#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlInstancedQuad.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShader.h"
#include "platform/desktop/gl/GlShaderCommon.h"

#include <map>
#include <vector>

namespace engine {
class Font;
class WorldText;
}  // namespace engine

namespace platform {

class GlTextPass {
public:
    // Where a text's layout units land in the world: layout point (x, y) is at
    // origin + right × x + up × y; sized within the text's bounds on screen. `fade` is the
    // camera's near fade for a text that asks for it, else 1.
    struct TextFrame {
        glm::vec3 origin;
        glm::vec3 right;
        glm::vec3 up;
        float fade = 1.0f;
    };
    static TextFrame FrameOf(const engine::WorldText& text, const GlFrame& frame);

    bool Initialize();
    void Draw(const std::vector<engine::WorldText*>& texts, const GlFrame& frame, GlRenderStats& stats);

private:
    void AddText(engine::WorldText& text, const GlFrame& frame);

    GlShader _shader;
    GlInstancedQuad _quad;
    GlAtlasTextureCache _atlases;
    // Rows per font face; the vectors are kept between frames to reuse their storage.
    std::map<engine::Font*, std::vector<float>> _rows;
    GlFogUniforms _fog;
    GLint _viewProjection = -1;
    GLint _cameraPosition = -1;
    GLint _atlas = -1;
};

}  // namespace platform
