/*
 * Turns a list of renderers into instanced draws in two steps. Gather filters them into items,
 * sorts these and groups equal neighbours into runs; DrawItems writes one instance row per item,
 * uploads all rows together and issues one draw per run. The item, run and row vectors are
 * refilled by each pass and kept only to reuse their memory. Item order, row order and the runs'
 * first indices must agree. Initialize has to succeed in building the solid program before
 * anything is drawn.
 */
#include "platform/desktop/gl/GlMeshPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Per instance: the model matrix (16 floats), the colour (4) and the near fade (1).
constexpr int kRowFloats = 21;

// How much of the surface remains: 1 is whole and 0 is entirely gone. The clamp keeps the shader's
// comparison and the choice of program within that range.
float Dissolve(const engine::Material& material) {
    return std::clamp(material.GetFloat(engine::Material::DissolveValue, 1.0f), 0.0f, 1.0f);
}

// A mat4 attribute takes four consecutive locations, one per column, so aModel fills 2 to 5 and
// the colour starts at 6.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aFade;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vFade;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vFade = aFade;
    gl_Position = uViewProjection * world;
}
)";

// Build puts the version line, the optional DISSOLVE define and the fog code in front of this
// text, and the fog code must supply Desaturate, FogAmount and uFogColor. Dissolve cells are 1/12
// of a world unit wide; at uDissolve 0.25 roughly a quarter of them stay. The dither thresholds
// run from 0.5/16 to 15.5/16, so a fade of 1 discards nothing and a fade of 0.5 keeps 8 pixels of
// each 4 by 4 block. The normal is turned towards the camera, so both sides of a triangle are lit.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vFade;
uniform vec3 uCameraPosition;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uSecondary;
uniform int uPattern;
uniform vec2 uTextureScale;
uniform vec2 uTextureOffset;
uniform float uPatternWidth;
uniform float uUnlit;
uniform float uDesaturation;
uniform float uDissolve;
out vec4 outColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// The ordered-dither threshold of the pixel, in (0, 1).
float Bayer4(vec2 pixel) {
    const float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 i = ivec2(mod(pixel, 4.0));
    return (m[i.x + i.y * 4] + 0.5) / 16.0;
}

vec4 Pattern(vec4 base) {
    vec2 p = vUv * uTextureScale + uTextureOffset;
    float s = p.x + p.y;
    if (uPattern == 1) {
        // Bands centred on whole numbers of s, edges softened over a pixel so distant lane
        // lines fade instead of shimmering.
        float d = abs(s - floor(s + 0.5));
        float aa = max(fwidth(s), 1e-4);
        float band = 1.0 - smoothstep(uPatternWidth * 0.5 - aa, uPatternWidth * 0.5 + aa, d);
        return mix(base, uSecondary, band);
    }
    if (uPattern == 2) return mix(base, uSecondary, clamp(s, 0.0, 1.0));
    if (uPattern == 3) return mod(floor(p.x) + floor(p.y), 2.0) < 0.5 ? base : uSecondary;
    return base;
}

void main() {
#ifdef DISSOLVE
    // A dissolve eats the surface in cells fixed to the world; a near fade thins it evenly on
    // screen, which reads as see-through rather than as crumbling.
    if (Hash(floor(vWorld * 12.0)) >= uDissolve) discard;
    if (Bayer4(gl_FragCoord.xy) >= vFade) discard;
#endif
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toCamera) < 0.0) n = -n;
    vec4 base = Pattern(vColor);
    vec3 color = base.rgb;
    if (uUnlit < 0.5) {
        // Ambient a little stronger from above, so faces turned from the sun still read.
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        color *= ambient + uLightColor * max(dot(n, uTowardsLight), 0.0);
    }
    color = Desaturate(color, uDesaturation);
    color = mix(color, uFogColor, FogAmount(length(toCamera)));
    outColor = vec4(color, base.a);
}
)";

}  // namespace

bool GlMeshPass::Program::Build(const char* name, bool dissolving) {
    const std::string vertex = std::string(kGlslVersion) + kVertex;
    const std::string fragment =
        std::string(kGlslVersion) + (dissolving ? "#define DISSOLVE\n" : "") + kGlslFog + kFragment;
    // On failure the locations keep their initial -1, which glUniform calls silently ignore.
    if (!shader.Build(name, vertex.c_str(), fragment.c_str())) return false;
    fog.Find(shader);
    viewProjection = shader.Location("uViewProjection");
    cameraPosition = shader.Location("uCameraPosition");
    towardsLight = shader.Location("uTowardsLight");
    lightColor = shader.Location("uLightColor");
    ambient = shader.Location("uAmbient");
    secondary = shader.Location("uSecondary");
    pattern = shader.Location("uPattern");
    textureScale = shader.Location("uTextureScale");
    textureOffset = shader.Location("uTextureOffset");
    patternWidth = shader.Location("uPatternWidth");
    unlit = shader.Location("uUnlit");
    desaturation = shader.Location("uDesaturation");
    dissolve = shader.Location("uDissolve");
    return true;
}

// Makes the program current, so it must come before SetMaterial, whose glUniform calls write to
// whichever program is in use.
void GlMeshPass::Program::SetFrame(const GlFrame& frame) const {
    shader.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(towardsLight, 1, glm::value_ptr(frame.towardsLight));
    glUniform3fv(lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(ambient, 1, glm::value_ptr(frame.ambientColor));
    fog.Set(frame);
}

void GlMeshPass::Program::SetMaterial(const engine::Material& m, const GlFrame& frame) const {
    glUniform4f(secondary, m.secondaryColor.r, m.secondaryColor.g, m.secondaryColor.b, m.secondaryColor.a);
    glUniform1i(pattern, static_cast<GLint>(m.pattern));
    glUniform2f(textureScale, m.textureScale.x, m.textureScale.y);
    glUniform2f(textureOffset, m.textureOffset.x, m.textureOffset.y);
    glUniform1f(patternWidth, m.patternWidth);
    glUniform1f(unlit, m.unlit ? 1.0f : 0.0f);
    // Only background materials take the frame's greying; for others 0 must be sent, since
    // uniforms keep the value of the previous material.
    glUniform1f(desaturation, m.background ? frame.backgroundDesaturation : 0.0f);
    glUniform1f(dissolve, Dissolve(m));
}

GlMeshPass::~GlMeshPass() {
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

// The dissolving program is not tried if the solid one fails. The result is false if either fails,
// yet DrawItems needs only the solid one and uses it in place of an invalid dissolving one.
bool GlMeshPass::Initialize() {
    const bool ok = _solid.Build("mesh", false) && _dissolving.Build("dissolving mesh", true);
    glGenBuffers(1, &_instanceBuffer);
    return ok;
}

// Rebuilds _items and _runs for one pass, opaque or transparent. Items hold raw pointers, so the
// renderers, meshes and materials must stay alive until DrawItems has finished.
void GlMeshPass::Gather(const std::vector<engine::MeshRenderer*>& renderers, bool transparent, const GlFrame& frame) {
    _items.clear();
    for (engine::MeshRenderer* r : renderers) {
        if (!r->HasSomethingToDraw() || r->material->transparent != transparent) continue;
        // Distance along the view direction, not straight-line distance; it is negative behind the
        // camera. It is measured at the transform's position, so a large mesh counts as a single
        // point.
        const float depth = glm::dot(r->transform().position() - frame.cameraPosition, frame.cameraForward);
        const float fade =
            r->fadeNearCamera ? engine::Camera::NearFade(depth, frame.nearFadeStart, frame.nearFadeEnd) : 1.0f;
        if (fade <= 0.0f) continue;
        _items.push_back({r, r->mesh.get(), r->material.get(), depth, fade});
    }
    if (transparent) {
        // Farthest first, so blending lands on what lies behind. The stable sort keeps equal
        // depths in the caller's order, so they do not swap between frames.
        std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    } else {
        // Brings equal mesh, material and fading state together so they can form runs. Pointer
        // order has no meaning beyond grouping. Solid items precede fading ones, and within a
        // group the nearest comes first to help the depth test reject hidden pixels.
        std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.material != b.material) return a.material < b.material;
            if (a.Fading() != b.Fading()) return b.Fading();
            return a.depth < b.depth;
        });
    }
    _runs.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        // Only direct neighbours merge, which keeps the sorted order. Transparent items with
        // batches A, A, B, A give three runs of 2, 1 and 1, because joining the last A to the
        // first two would draw it before B.
        const bool joins = !_runs.empty() && _items[i].mesh == _items[i - 1].mesh &&
                           _items[i].material == _items[i - 1].material &&
                           _items[i].Fading() == _items[i - 1].Fading();
        if (joins) {
            ++_runs.back().count;
            _runs.back().nearest = std::min(_runs.back().nearest, _items[i].depth);
        } else {
            _runs.push_back({i, 1, _items[i].depth});
        }
    }
    if (!transparent) {
        // Draws runs by their nearest item: if A has depths 5 and 9 and B has 3, B goes first.
        // Only the runs move, so each one's first still points at the right items and rows.
        // Transparent runs must stay back to front and are left alone.
        std::stable_sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    }
}

void GlMeshPass::DrawOpaque(const std::vector<engine::MeshRenderer*>& renderers, const GlFrame& frame,
                            GlRenderStats& stats) {
    Gather(renderers, false, frame);
    DrawItems(frame, stats);
}

void GlMeshPass::DrawTransparent(const std::vector<engine::MeshRenderer*>& renderers, const GlFrame& frame,
                                 GlRenderStats& stats) {
    Gather(renderers, true, frame);
    if (_items.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the depth buffer but do not write to it, so
    // they cannot hide one another. Depth writes go back on afterwards, because with the mask off
    // even a depth clear has no effect.
    glDepthMask(GL_FALSE);
    DrawItems(frame, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlMeshPass::DrawItems(const GlFrame& frame, GlRenderStats& stats) {
    if (_items.empty() || !_solid.shader.valid()) return;

    // Every instance of the pass in one upload; each run then points its attributes at its rows.
    _rows.resize(_items.size() * kRowFloats);
    float* row = _rows.data();
    for (const Item& item : _items) {
        const glm::mat4& model = item.renderer->transform().localToWorldMatrix();
        // glm stores matrices column by column, the order in which the four vec4 attributes read
        // them.
        std::copy_n(glm::value_ptr(model), 16, row);
        const engine::Color c = item.renderer->color();
        row[16] = c.r;
        row[17] = c.g;
        row[18] = c.b;
        row[19] = c.a;
        row[20] = item.fade;
        row += kRowFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_rows.size() * sizeof(float)), _rows.data(), GL_STREAM_DRAW);

    const Program* program = nullptr;
    const engine::Material* current = nullptr;
    const GLsizei stride = kRowFloats * sizeof(float);
    for (const Run& run : _runs) {
        const Item& first = _items[run.first];
        const GlMeshCache::Entry& mesh = _meshes.Bind(first.renderer->mesh);
        // Bind may have uploaded a new mesh and left its vertex buffer bound; without this rebind
        // the instance attributes would read mesh vertices.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Byte offset of the run's first row. A row is 84 bytes, so a run starting at item 3
        // begins at byte 252. Shifting the pointers selects the rows without needing a
        // base-instance draw. They are set for each run, since the mesh's vertex array still holds
        // those of its last draw.
        const std::size_t base = run.first * kRowFloats * sizeof(float);
        for (GLuint column = 0; column < 6; ++column) {
            // Locations 2..5 are the matrix columns, 6 the colour, 7 the near fade.
            const GLuint location = 2 + column;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, column < 5 ? 4 : 1, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
            glVertexAttribDivisor(location, 1);
        }
        // The run's first item can speak for all of it, because its members share the material and
        // the fading state; the exact fade of each is in its row.
        const bool thinned = Dissolve(*first.material) < 1.0f || first.Fading();
        const Program* wanted = thinned && _dissolving.shader.valid() ? &_dissolving : &_solid;
        if (wanted != program) {
            program = wanted;
            program->SetFrame(frame);
            // Uniforms belong to a program, so the material must be sent again after a switch,
            // even when a solid and a fading run share it.
            current = nullptr;
        }
        if (first.material != current) {
            program->SetMaterial(*first.material, frame);
            current = first.material;
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        stats.drawCalls += 1;
        stats.instances += static_cast<int>(run.count);
        stats.triangles += static_cast<std::size_t>(mesh.indexCount / 3) * run.count;
    }
    // Unbinding keeps later buffer or attribute calls from altering the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace platform
