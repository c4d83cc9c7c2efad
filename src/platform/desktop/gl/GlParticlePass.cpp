/*
 * Gathers the live particles of all systems into one flat float array and draws them as round
 * discs with a single instanced call. Initialize must succeed first: it builds the shader,
 * describes the row layout to the quad and looks up the uniform locations, while Draw returns at
 * once if the shader is invalid. Draw rebuilds the rows on each call, so no particle data carries
 * over from one frame to the next.
 */
#include "platform/desktop/gl/GlParticlePass.h"

#include "engine/render/ParticleSystem.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace platform {
namespace {

// Per instance: position (3), size (1), colour (4).
constexpr int kRowFloats = 8;

// The corner runs from -1 to 1, so half the size on each side gives the full width. A particle of
// size 3 at distance 10 is capped to 0.1 * 10 = 1. At distance 3.25, midway between 2 and 4.5, its
// alpha is halved; at 2 or nearer it is invisible.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aPosition;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    // A particle flying at the lens would fill the screen: its size is capped to a small share
    // of the view at its distance, and it fades out over the last few metres before the camera.
    float distance = length(aPosition - uCameraPosition);
    float size = min(aSize, 0.1 * distance);
    vec3 world = aPosition + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * size);
    vCorner = aCorner;
    vColor = vec4(aColor.rgb, aColor.a * smoothstep(2.0, 4.5, distance));
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts the quad to a disc: alpha reaches 0 at r = 1, so the quad's corners are discarded. The soft
// rim follows the pixel size; with aa = 0.1 it runs from r = 0.85 to 1. The floor of 1e-3 keeps
// the two smoothstep edges apart.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float aa = max(fwidth(r), 1e-3);
    float a = vColor.a * (1.0 - smoothstep(1.0 - aa * 1.5, 1.0, r));
    if (a <= 0.0) discard;
    vec3 color = mix(vColor.rgb, uFogColor, FogAmount(length(uCameraPosition - vWorld)));
    outColor = vec4(color, a);
}
)";

}  // namespace

bool GlParticlePass::Initialize() {
    const std::string vertex = std::string(kGlslVersion) + kVertex;
    const std::string fragment = std::string(kGlslVersion) + kGlslFog + kFragment;
    if (!_shader.Build("particles", vertex.c_str(), fragment.c_str())) return false;
    // Each entry is shader location, float count and offset in the row. The offsets 0, 3 and 4
    // must match the order in which Draw appends the values.
    _quad.Create({{1, 3, 0}, {2, 1, 3}, {3, 4, 4}}, kRowFloats);
    _fog.Find(_shader);
    _viewProjection = _shader.Location("uViewProjection");
    _cameraPosition = _shader.Location("uCameraPosition");
    _cameraRight = _shader.Location("uCameraRight");
    _cameraUp = _shader.Location("uCameraUp");
    return true;
}

void GlParticlePass::Draw(const std::vector<engine::ParticleSystem*>& systems, const GlFrame& frame,
                          GlRenderStats& stats) {
    if (!_shader.valid()) return;
    _rows.clear();
    for (engine::ParticleSystem* system : systems) {
        for (const auto& p : system->particles()) {
            // Such a particle would show nothing, so it takes no room in the instance data.
            if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
            _rows.insert(_rows.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                       p.color.b, p.color.a});
        }
    }
    if (_rows.empty()) return;
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(_cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(_cameraRight, 1, glm::value_ptr(frame.cameraRight));
    glUniform3fv(_cameraUp, 1, glm::value_ptr(frame.cameraUp));
    _fog.Set(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still hidden by nearer geometry but do not hide each other. They are not
    // sorted, so overlapping ones blend in the order of the rows.
    glDepthMask(GL_FALSE);
    _quad.Draw(_rows, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
