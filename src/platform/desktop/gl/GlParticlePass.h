#pragma once
// Particles of every particle system as round, camera-facing quads in one instanced draw,
// blended over the scene without writing depth.

#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlInstancedQuad.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShader.h"
#include "platform/desktop/gl/GlShaderCommon.h"

#include <vector>

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace platform {

class GlParticlePass {
public:
    bool Initialize();
    void Draw(const std::vector<engine::ParticleSystem*>& systems, const GlFrame& frame, GlRenderStats& stats);

private:
    GlShader _shader;
    GlInstancedQuad _quad;
    std::vector<float> _rows;
    GlFogUniforms _fog;
    GLint _viewProjection = -1;
    GLint _cameraPosition = -1;
    GLint _cameraRight = -1;
    GLint _cameraUp = -1;
};

}  // namespace platform
