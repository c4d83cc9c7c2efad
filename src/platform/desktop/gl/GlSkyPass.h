#pragma once
// The sky: a vertical gradient by view direction, drawn behind everything after the opaque
// geometry (depth test at the far plane, so only uncovered pixels are shaded). Greyed by the
// background desaturation like the scenery.

#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlRenderStats.h"
#include "platform/desktop/gl/GlShader.h"

namespace platform {

class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    bool Initialize();
    void Draw(const GlFrame& frame, GlRenderStats& stats);

private:
    GlShader _shader;
    GLuint _vertexArray = 0;  // core profile needs one bound; the triangle comes from gl_VertexID
    GLint _inverseViewProjection = -1;
    GLint _cameraPosition = -1;
    GLint _top = -1;
    GLint _bottom = -1;
    GLint _desaturation = -1;
};

}  // namespace platform
