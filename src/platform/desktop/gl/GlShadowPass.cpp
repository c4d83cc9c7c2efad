/*
 * Turns each blob shadow into a level quad described by a centre and two half axes, then draws
 * them all in one instanced call. Draw computes the rows on the CPU from the objects' transforms,
 * and the shaders only stretch the quad and shade it as a soft ellipse. Initialize has to succeed
 * first, otherwise Draw does nothing. Blending, the depth mask and the polygon offset are put back
 * after the draw for the passes that follow.
 */
#include "platform/desktop/gl/GlShadowPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <string>

namespace platform {
namespace {

// Per instance: centre, half axis along x, half axis along z (3 each), opacity.
constexpr int kRowFloats = 10;
// Lifted off the surface it lies on, in world units.
constexpr float kLift = 0.02f;

// The corner stays in -1 to 1 while the axes stretch the quad, so a circle in corner space becomes
// an ellipse in the world.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec3 aAxisX;
layout(location = 3) in vec3 aAxisZ;
layout(location = 4) in float aOpacity;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec3 vWorld;
out float vOpacity;
void main() {
    vec3 world = aCentre + aAxisX * aCorner.x + aAxisZ * aCorner.y;
    vCorner = aCorner;
    vWorld = world;
    vOpacity = aOpacity;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full opacity up to r = 0.3, half at 0.65, none from 1 on. Fog lowers the alpha instead of mixing
// in its colour: the ground below is already fogged, so the shadow only has to fade away.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec3 vWorld;
in float vOpacity;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.3, 1.0, r));
    a *= 1.0 - FogAmount(length(uCameraPosition - vWorld));
    outColor = vec4(0.05, 0.05, 0.1, a);
}
)";

}  // namespace

bool GlShadowPass::Initialize() {
    const std::string vertex = std::string(kGlslVersion) + kVertex;
    const std::string fragment = std::string(kGlslVersion) + kGlslFog + kFragment;
    if (!_shader.Build("blob shadow", vertex.c_str(), fragment.c_str())) return false;
    // Offsets 0, 3, 6 and 9 follow the order of the values appended in Draw, ten floats in all.
    _quad.Create({{1, 3, 0}, {2, 3, 3}, {3, 3, 6}, {4, 1, 9}}, kRowFloats);
    _fog.Find(_shader);
    _viewProjection = _shader.Location("uViewProjection");
    _cameraPosition = _shader.Location("uCameraPosition");
    return true;
}

void GlShadowPass::Draw(const std::vector<engine::BlobShadow*>& shadows, const GlFrame& frame, GlRenderStats& stats) {
    if (shadows.empty() || !_shader.valid()) return;
    _rows.clear();
    for (engine::BlobShadow* s : shadows) {
        const engine::Transform& t = s->transform();
        // Flat on the ground whatever the object's tilt: its x and z axes, levelled.
        auto level = [](glm::vec3 v) {
            v.y = 0.0f;
            const float length = glm::length(v);
            // An axis that points straight up or down has no level part; it becomes zero here
            // instead of being divided by a length near 0.
            return length > 1e-5f ? v / length : glm::vec3(0.0f);
        };
        const glm::vec3 scale = t.lossyScale();
        // Half the size times the scale: size 2 at scale 1.5 gives a half axis of 1.5. The
        // absolute value keeps a mirrored object from flipping the quad's axis.
        glm::vec3 ax = level(t.right()) * (s->size.x * 0.5f * std::abs(scale.x));
        glm::vec3 az = level(t.forward()) * (s->size.y * 0.5f * std::abs(scale.z));
        // A zero axis would collapse the quad to a line, so the world axis takes its place, with
        // the unscaled half size.
        if (ax == glm::vec3(0.0f)) ax = glm::vec3(s->size.x * 0.5f, 0.0f, 0.0f);
        if (az == glm::vec3(0.0f)) az = glm::vec3(0.0f, 0.0f, s->size.y * 0.5f);
        const glm::vec3 c = t.position() + glm::vec3(0.0f, kLift, 0.0f);
        float opacity = s->opacity;
        if (s->fadeNearCamera) {
            // Depth along the view direction, not the straight distance, so objects side by side
            // on screen fade alike.
            const float depth = glm::dot(t.position() - frame.cameraPosition, frame.cameraForward);
            opacity *= engine::Camera::NearFade(depth, frame.nearFadeStart, frame.nearFadeEnd);
        }
        _rows.insert(_rows.end(), {c.x, c.y, c.z, ax.x, ax.y, ax.z, az.x, az.y, az.z, opacity});
    }
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(_cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    _fog.Set(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the quad towards the camera in the depth test. The first grows with the
    // slope of the surface to the view, which helps at grazing angles; the second is a constant
    // step.
    glPolygonOffset(-1.0f, -4.0f);
    _quad.Draw(_rows, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
