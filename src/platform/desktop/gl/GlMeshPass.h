#pragma once
// Draws the scene's mesh renderers. Renderers that share a mesh and a material are drawn with
// one instanced call (each instance carries its matrix and colour, so colour overrides do not
// split a batch): a road of 500 identical blocks is one draw. Opaque renderers go first in
// batches; transparent ones after, back to front, merged where neighbours in that order share
// a batch.
//
// Renderers that fade near the camera are thinned by the dissolving shader's screen-door
// pattern, in batches of their own while they fade, and left out once gone.
//
// Surfaces are flat shaded from the screen-space slope of the position (the low-poly look; no
// normals are uploaded), lit by the sun and ambient, patterned, fogged, and greyed when their
// material is background.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlMeshCache.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShader.h"
#include "platform/desktop/gl/GlShaderCommon.h"

#include <vector>

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace platform {

class GlMeshPass {
public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool Initialize();
    void DrawOpaque(const std::vector<engine::MeshRenderer*>& renderers, const GlFrame& frame, GlRenderStats& stats);
    void DrawTransparent(const std::vector<engine::MeshRenderer*>& renderers, const GlFrame& frame,
                         GlRenderStats& stats);
    // Frees the GPU copies of meshes that no longer exist.
    void CollectUnusedMeshes() { _meshes.Collect(); }

private:
    struct Item {
        engine::MeshRenderer* renderer;
        const engine::Mesh* mesh;
        const engine::Material* material;
        float depth;  // along the camera's forward
        float fade;   // the near fade: 1 solid, down to just above 0
        bool Fading() const { return fade < 1.0f; }
    };
    struct Run {
        std::size_t first;  // index of its first item, and of its first instance row
        std::size_t count;
        float nearest;
    };
    // The surface shader with its uniform locations. Dissolving materials get a variant of
    // their own: a shader that may discard loses the rasteriser's early depth test, which the
    // rest of the scene keeps.
    struct Program {
        GlShader shader;
        GlFogUniforms fog;
        GLint viewProjection = -1;
        GLint cameraPosition = -1;
        GLint towardsLight = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
        GLint secondary = -1;
        GLint pattern = -1;
        GLint textureScale = -1;
        GLint textureOffset = -1;
        GLint patternWidth = -1;
        GLint unlit = -1;
        GLint desaturation = -1;
        GLint dissolve = -1;

        bool Build(const char* name, bool dissolving);
        void SetFrame(const GlFrame& frame) const;
        void SetMaterial(const engine::Material& material, const GlFrame& frame) const;
    };

    void Gather(const std::vector<engine::MeshRenderer*>& renderers, bool transparent, const GlFrame& frame);
    void DrawItems(const GlFrame& frame, GlRenderStats& stats);

    Program _solid;
    Program _dissolving;
    GlMeshCache _meshes;
    GLuint _instanceBuffer = 0;
    std::vector<Item> _items;
    std::vector<Run> _runs;
    std::vector<float> _rows;
};

}  // namespace platform
