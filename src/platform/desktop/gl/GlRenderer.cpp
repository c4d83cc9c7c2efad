/*
 * Renders one frame by copying the camera, light and fog settings into a GlFrame and passing that
 * to each pass in a fixed order. Opaque meshes come first and fill the depth buffer, the sky takes
 * the pixels they leave, and the blended passes go on top. The passes share the GL state, so
 * Render sets depth, blending and culling itself and switches culling around them. They also add
 * to one stats object, which is reset at the start of each Render.
 */
#include "platform/desktop/gl/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ShaderGlobals.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

bool GlRenderer::Initialize() {
    // Every pass is tried so that one broken shader still leaves the others drawing.
    bool ok = _meshes.Initialize();
    // The call stands left of && on purpose: with ok first, one earlier failure would
    // short-circuit and skip the remaining passes.
    ok = _sky.Initialize() && ok;
    ok = _shadows.Initialize() && ok;
    ok = _particles.Initialize() && ok;
    ok = _texts.Initialize() && ok;
    ok = _sprites.Initialize() && ok;
    if (!ok) engine::Log::Error("the GL renderer is missing some of its shaders; parts of the scene will not show");
    return ok;
}

// Takes a snapshot of what the passes need, so that all of them draw with the same view, light and
// fog. The camera's screen size must be set beforehand, because the projection matrix is read
// here.
GlFrame GlRenderer::MakeFrame(engine::Camera& camera, const engine::RenderRegistry& registry) {
    GlFrame f;
    const engine::Transform& t = camera.transform();
    f.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The sky pass uses the inverse to turn screen points back into view directions.
    f.inverseViewProjection = glm::inverse(f.viewProjection);
    f.cameraPosition = t.position();
    f.cameraRight = t.right();
    f.cameraUp = t.up();
    f.cameraForward = t.forward();
    f.viewHeightAtZero = camera.ViewHeightAt(0.0f);
    // Samples at distances 0 and 1 give a base and a slope, so a pass can work out the height at
    // distance d as base + slope * d without the camera.
    f.viewHeightPerDistance = camera.ViewHeightAt(1.0f) - f.viewHeightAtZero;
    f.nearFadeStart = camera.nearFadeStart;
    f.nearFadeEnd = camera.nearFadeEnd;

    if (const engine::Light* light = registry.MainLight()) {
        f.towardsLight = -light->direction();
        // A negative intensity counts as 0, so a light can never darken the scene.
        f.lightColor = Rgb(light->color) * std::max(light->intensity, 0.0f);
        f.ambientColor = Rgb(light->ambientColor);
    } else {
        // A sun from above and a little behind the camera's usual side, so fronts read.
        const engine::Light defaults;
        f.towardsLight = glm::normalize(glm::vec3(-0.3f, 1.0f, -0.55f));
        f.lightColor = Rgb(defaults.color);
        f.ambientColor = Rgb(defaults.ambientColor);
    }

    f.fogEnabled = camera.fogEnabled;
    f.fogStart = camera.fogStartDistance;
    f.fogEnd = camera.fogEndDistance;
    f.fogColor = Rgb(camera.fogColor);
    f.skyTop = Rgb(camera.skyTopColor);
    f.skyBottom = Rgb(camera.skyBottomColor);
    const float desaturation = engine::ShaderGlobals::GetFloat(engine::ShaderGlobals::BackgroundDesaturation, 0.0f);
    // The finite check comes first because std::clamp would let a NaN through to the shaders.
    f.backgroundDesaturation = std::isfinite(desaturation) ? std::clamp(desaturation, 0.0f, 1.0f) : 0.0f;
    return f;
}

void GlRenderer::Render(engine::Scene& scene, int widthPixels, int heightPixels) {
    _stats = {};
    // A window without any area counts as one pixel, so no zero size reaches the viewport or the
    // camera.
    const int width = std::max(widthPixels, 1);
    const int height = std::max(heightPixels, 1);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask and the scissor box, so both are reset before any clearing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    engine::RenderRegistry& registry = engine::RenderRegistry::Of(scene);
    engine::Camera* camera = registry.MainCamera();
    if (!camera) {
        const engine::Camera defaults;
        glClearColor(defaults.skyBottomColor.r, defaults.skyBottomColor.g, defaults.skyBottomColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Has to come before MakeFrame, which reads the projection matrix.
    camera->SetScreenSize(width, height);
    const GlFrame frame = MakeFrame(*camera, registry);

    // The sky covers every pixel the scene leaves, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Our faces wind counter-clockwise in a left-handed world, which is clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    _meshes.DrawOpaque(registry.meshRenderers(), frame, _stats);
    // The sky's triangle and the flat quads (shadows, particles, glyphs) have no back.
    glDisable(GL_CULL_FACE);
    _sky.Draw(frame, _stats);
    _shadows.Draw(registry.blobShadows(), frame, _stats);
    glEnable(GL_CULL_FACE);
    _meshes.DrawTransparent(registry.meshRenderers(), frame, _stats);
    glDisable(GL_CULL_FACE);
    // Particles and sprites write no depth, so what is drawn later blends over them even where it
    // lies farther away.
    _particles.Draw(registry.particleSystems(), frame, _stats);
    _sprites.Draw(registry.worldSprites(), registry.worldTexts(), frame, _stats);
    _texts.Draw(registry.worldTexts(), frame, _stats);
    glBindVertexArray(0);
    glUseProgram(0);
    _meshes.CollectUnusedMeshes();
}

}  // namespace platform
