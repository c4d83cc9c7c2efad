#pragma once
// World sprites as textured quads sampled from their RGBA atlas, tinted and fogged like the
// rest of the world: one instanced draw per atlas in use. The inline sprites of world texts
// (<sprite=N>, the sprite atlas's text sprites) are drawn here too, faded with their text.

#include "engine/core/Color.h"
#include "engine/text/AtlasBitmap.h"
#include "platform/desktop/gl/GlAtlasTextureCache.h"
#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlInstancedQuad.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShader.h"
#include "platform/desktop/gl/GlShaderCommon.h"

#include <map>
#include <vector>

namespace engine {
class AtlasBitmap;
class WorldSprite;
class WorldText;
}  // namespace engine

namespace platform {

class GlSpritePass {
public:
    bool Initialize();
    void Draw(const std::vector<engine::WorldSprite*>& sprites, const std::vector<engine::WorldText*>& texts,
              const GlFrame& frame, GlRenderStats& stats);

private:
    void AddSprite(const engine::WorldSprite& sprite, const GlFrame& frame);
    void AddInlineSprites(engine::WorldText& text, const GlFrame& frame);
    void AddQuad(const engine::AtlasBitmap& atlas, const engine::AtlasRegion& region, const glm::vec3& origin,
                 const glm::vec3& right, const glm::vec3& up, const engine::Color& color);

    GlShader _shader;
    GlInstancedQuad _quad;
    GlAtlasTextureCache _atlases;
    // Rows per atlas; kept between frames to reuse their storage.
    std::map<const engine::AtlasBitmap*, std::vector<float>> _rows;
    GlFogUniforms _fog;
    GLint _viewProjection = -1;
    GLint _cameraPosition = -1;
    GLint _atlas = -1;
};

}  // namespace platform
