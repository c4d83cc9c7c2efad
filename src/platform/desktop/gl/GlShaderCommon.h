#pragma once
// GLSL and uniform plumbing shared by the render passes: the header line, the fog every pass
// applies by distance from the camera, and greying for the background.

#include "platform/desktop/gl/GlFrame.h"
#include "platform/desktop/gl/GlShader.h"

namespace platform {

// The one place where the desktop's GLSL 3.30 and the browser's GLSL ES 3.00 (WebGL2) differ:
// every shader starts with this line and is otherwise written in their common subset. ES needs
// the precisions said; high precision keeps the fog and the dissolve identical to the desktop.
#ifdef VR_GL_ES
inline constexpr const char* kGlslVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
#endif

// Declares uFogColor, uFogRange (start, end), uFogEnabled; FogAmount(distance) is 0 (clear)
// to 1 (only fog). An end at or before the start makes a sharp wall at the start.
inline constexpr const char* kGlslFog = R"(
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogEnabled;
float FogAmount(float distance) {
    if (uFogEnabled < 0.5) return 0.0;
    if (uFogRange.y <= uFogRange.x) return step(uFogRange.x, distance);
    return clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
vec3 Desaturate(vec3 color, float amount) {
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    return mix(color, vec3(grey), clamp(amount, 0.0, 1.0));
}
)";

struct GlFogUniforms {
    GLint color = -1;
    GLint range = -1;
    GLint enabled = -1;

    void Find(const GlShader& shader) {
        color = shader.Location("uFogColor");
        range = shader.Location("uFogRange");
        enabled = shader.Location("uFogEnabled");
    }
    void Set(const GlFrame& frame) const {
        glUniform3f(color, frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
        glUniform2f(range, frame.fogStart, frame.fogEnd);
        glUniform1f(enabled, frame.fogEnabled ? 1.0f : 0.0f);
    }
};

}  // namespace platform
