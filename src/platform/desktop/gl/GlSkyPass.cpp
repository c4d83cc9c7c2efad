/*
 * Fills the pixels left uncovered by opaque geometry with a gradient that depends on the view
 * direction. The vertex shader makes its own triangle, and the fragment shader turns each pixel
 * back into a world direction through the inverse view-projection matrix. Draw relies on a depth
 * buffer already filled by the opaque meshes, and it restores the depth function and mask that the
 * other passes expect.
 */
#include "platform/desktop/gl/GlSkyPass.h"

#include "platform/desktop/gl/GlShaderCommon.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace platform {
namespace {

// The corners are (-1, -1), (3, -1) and (-1, 3), which enclose the whole -1 to 1 square. With z
// and w both 1 the depth is exactly 1, the farthest value.
constexpr const char* kVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Dividing by far.w undoes the perspective, and subtracting the camera position leaves the
// direction. At direction.y = 0.1, t is 1 - exp(-1.2), about 0.7; at or below the horizon it is 0,
// the pure bottom colour.
constexpr const char* kFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uDesaturation;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    // The chase camera looks down and sees only a few degrees above the horizon: the warm
    // band hugs the horizon so that the top of the screen still turns to the top colour.
    float t = 1.0 - exp(-12.0 * max(direction.y, 0.0));
    vec3 color = mix(uBottom, uTop, t);
    outColor = vec4(Desaturate(color, uDesaturation), 1.0);
}
)";

}  // namespace

GlSkyPass::~GlSkyPass() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
}

bool GlSkyPass::Initialize() {
    // The fog source is included for its Desaturate function; the sky itself takes no fog.
    const std::string fragment = std::string(kGlslVersion) + kGlslFog + kFragment;
    if (!_shader.Build("sky", (std::string(kGlslVersion) + kVertex).c_str(), fragment.c_str())) return false;
    glGenVertexArrays(1, &_vertexArray);
    _inverseViewProjection = _shader.Location("uInverseViewProjection");
    _cameraPosition = _shader.Location("uCameraPosition");
    _top = _shader.Location("uTop");
    _bottom = _shader.Location("uBottom");
    _desaturation = _shader.Location("uDesaturation");
    return true;
}

void GlSkyPass::Draw(const GlFrame& frame, GlRenderStats& stats) {
    if (!_shader.valid()) return;
    _shader.Use();
    glUniformMatrix4fv(_inverseViewProjection, 1, GL_FALSE, glm::value_ptr(frame.inverseViewProjection));
    glUniform3fv(_cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(_top, 1, glm::value_ptr(frame.skyTop));
    glUniform3fv(_bottom, 1, glm::value_ptr(frame.skyBottom));
    glUniform1f(_desaturation, frame.backgroundDesaturation);
    // The depth buffer is cleared to 1 and the sky lies at 1, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    stats.drawCalls += 1;
    stats.triangles += 1;
}

}  // namespace platform
