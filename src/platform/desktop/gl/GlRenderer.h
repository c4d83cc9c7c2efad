#pragma once
// Draws a scene through its main camera with OpenGL 3.3 core: opaque meshes in instanced
// batches, the sky behind them, blob shadows, transparent meshes back to front, particles and
// world texts. Needs a current GL context for everything from Initialize() to destruction.
//
// Render() draws into the bound framebuffer's viewport (0, 0, width, height) and leaves depth
// testing on; the UI pass that follows sets its own state.

#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlMeshPass.h"
#include "platform/desktop/gl/GlParticlePass.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShadowPass.h"
#include "platform/desktop/gl/GlSkyPass.h"
#include "platform/desktop/gl/GlSpritePass.h"
#include "platform/desktop/gl/GlTextPass.h"

namespace engine {
class Camera;
class RenderRegistry;
class Scene;
}  // namespace engine

namespace platform {

class GlRenderer {
public:
    // False (logged) when a shader fails to build; Render then draws what it still can.
    bool Initialize();
    // Without a camera the frame is cleared to the default sky colour and nothing else is drawn.
    // The camera's screen size is set to the viewport's.
    void Render(engine::Scene& scene, int widthPixels, int heightPixels);
    const GlRenderStats& lastStats() const { return _stats; }

private:
    static GlFrame MakeFrame(engine::Camera& camera, const engine::RenderRegistry& registry);

    GlMeshPass _meshes;
    GlSkyPass _sky;
    GlShadowPass _shadows;
    GlParticlePass _particles;
    GlTextPass _texts;
    GlSpritePass _sprites;
    GlRenderStats _stats;
};

}  // namespace platform
