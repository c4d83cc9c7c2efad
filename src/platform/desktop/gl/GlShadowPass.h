#pragma once
// Blob shadows: a soft dark ellipse on the ground under each BlobShadow, all in one instanced
// draw over the opaque scene (blended, no depth writes, nudged towards the camera so it never
// fights the road surface it lies on).

#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlInstancedQuad.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShader.h"
#include "platform/desktop/gl/GlShaderCommon.h"

#include <vector>

namespace engine {
class BlobShadow;
}  // namespace engine

namespace platform {

class GlShadowPass {
public:
    bool Initialize();
    void Draw(const std::vector<engine::BlobShadow*>& shadows, const GlFrame& frame, GlRenderStats& stats);

private:
    GlShader _shader;
    GlInstancedQuad _quad;
    std::vector<float> _rows;
    GlFogUniforms _fog;
    GLint _viewProjection = -1;
    GLint _cameraPosition = -1;
};

}  // namespace platform
