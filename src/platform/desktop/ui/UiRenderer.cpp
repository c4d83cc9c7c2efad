/*
 * Turns a scene's UI into a list of vertices, indices and commands, uploads the geometry in one go
 * and issues one indexed draw per command that has a texture. Initialize builds the shader and
 * records the vertex layout in a vertex array; Render rebuilds the list for the given window size
 * and hands over to Draw. One shader serves pictures and distance-field glyphs, switched by
 * uniforms that are set afresh for each command drawn. Positions are in pixels from the lower-left
 * corner throughout, in the vertices as well as in the clip boxes.
 */
#include "platform/desktop/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/desktop/gl/GlShaderCommon.h"

#include <glm/common.hpp>

#include <cstddef>
#include <string>

namespace platform {

namespace {

// Maps pixels to clip space: in a window 540 wide, x = 0 becomes -1, 270 becomes 0 and 540 becomes
// 1. No y flip is needed, since both spaces start at the bottom.
const char* VertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRectUv;
layout(location = 4) in vec4 aUv3;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vRectUv;
out vec4 vUv3;
void main() {
    vUv = aUv;
    vColor = aColor;
    vRectUv = aRectUv;
    vUv3 = aUv3;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uEffect: 0 plain, 1 two colours (uv3 at the bottom blending into the vertex colour at the
// top), 2 a shine band at uShine across the graphic.
const char* FragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vRectUv;
in vec4 vUv3;
uniform sampler2D uTexture;
uniform bool uSdf;
uniform int uEffect;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
uniform float uShine;
out vec4 fragColor;

vec4 Glyph() {
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d) * vColor.a;
    if (uOutlineWidth <= 0.0) return vec4(vColor.rgb, fill);
    float edge = 0.5 - uOutlineWidth * 0.5;
    float outline = smoothstep(edge - w, edge + w, d) * uOutlineColor.a * vColor.a;
    float alpha = fill + outline * (1.0 - fill);
    vec3 rgb = (vColor.rgb * fill + uOutlineColor.rgb * outline * (1.0 - fill)) / max(alpha, 1e-4);
    return vec4(rgb, alpha);
}

void main() {
    if (uSdf) {
        fragColor = Glyph();
        return;
    }
    vec4 tint = vColor;
    if (uEffect == 1) {
        // Drop shadows hand their colour over in 8-bit channels (0..255), images in 0..1.
        vec4 second = max(max(vUv3.r, vUv3.g), max(vUv3.b, vUv3.a)) > 1.0 ? vUv3 / 255.0 : vUv3;
        tint.rgb = mix(second.rgb, vColor.rgb, clamp(vRectUv.y, 0.0, 1.0));
    }
    vec4 color = texture(uTexture, vUv) * tint;
    if (uEffect == 2) {
        float across = vRectUv.x + vRectUv.y * 0.35;
        float centre = mix(-0.4, 1.75, uShine);
        float band = 1.0 - smoothstep(0.0, 0.14, abs(across - centre));
        color.rgb = mix(color.rgb, vec3(1.0), band * 0.55);
    }
    fragColor = color;
}
)";

// The numbers are the ones the fragment shader compares uEffect with, so both must change
// together. A shader kind without a case of its own is drawn plain.
int EffectOf(engine::UiMaterial::Shader shader) {
    switch (shader) {
        case engine::UiMaterial::Shader::DoubleColor: return 1;
        case engine::UiMaterial::Shader::Shine: return 2;
        case engine::UiMaterial::Shader::Default: break;
    }
    return 0;
}

}  // namespace

// The handles are zero until Initialize creates them, so a renderer that never got that far
// deletes nothing here.
UiRenderer::~UiRenderer() {
    if (_ebo) glDeleteBuffers(1, &_ebo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool UiRenderer::Initialize() {
    const std::string vertex = std::string(kGlslVersion) + VertexSource;
    const std::string fragment = std::string(kGlslVersion) + FragmentSource;
    // Returning here leaves _vao at zero, and Render then does nothing.
    if (!_shader.Build("ui", vertex.c_str(), fragment.c_str())) return false;
    _screenSize = _shader.Location("uScreenSize");
    _texture = _shader.Location("uTexture");
    _sdf = _shader.Location("uSdf");
    _effect = _shader.Location("uEffect");
    _outlineColor = _shader.Location("uOutlineColor");
    _outlineWidth = _shader.Location("uOutlineWidth");
    _shine = _shader.Location("uShine");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    // The vertex array has to be bound first: it records the index buffer binding and the
    // attribute setup that follow. Each attribute also remembers the array buffer bound at the
    // time of its glVertexAttribPointer call, so _vbo must be bound before those.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    constexpr GLsizei stride = sizeof(engine::UiVertex);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // Locations and float counts match the inputs of the vertex shader, while the offsets follow
    // UiVertex itself, so reordering its fields is harmless but changing their types is not.
    attribute(0, 2, offsetof(engine::UiVertex, position));
    attribute(1, 2, offsetof(engine::UiVertex, uv));
    attribute(2, 4, offsetof(engine::UiVertex, color));
    attribute(3, 2, offsetof(engine::UiVertex, rectUv));
    attribute(4, 4, offsetof(engine::UiVertex, uv3));
    // Unbound so that later buffer and attribute calls elsewhere can't alter this vertex array.
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR) {
        engine::Log::Error("The UI renderer could not create its buffers");
        return false;
    }
    return true;
}

void UiRenderer::Render(engine::Scene& scene, int widthPx, int heightPx) {
    if (!_shader.valid() || !_vao || widthPx <= 0 || heightPx <= 0) return;
    _drawList.Build(scene, {static_cast<float>(widthPx), static_cast<float>(heightPx)});
    // With nothing to draw, the GL state, viewport included, is left untouched.
    if (_drawList.commands().empty()) return;
    Draw(widthPx, heightPx);
}

void UiRenderer::Draw(int widthPx, int heightPx) {
    // Depth test and culling are put back at the end. Blending, its function, the viewport and the
    // current program stay as this method sets them.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that translucent UI doesn't thin out an opaque frame. A source
    // alpha of 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0; using GL_SRC_ALPHA there too would give
    // 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);

    _shader.Use();
    glUniform2f(_screenSize, static_cast<float>(widthPx), static_cast<float>(heightPx));
    glUniform1i(_texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The whole buffer is respecified for each draw list, so its size may change freely from frame
    // to frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_drawList.vertices().size() * sizeof(engine::UiVertex)),
                 _drawList.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_drawList.indices().size() * sizeof(std::uint32_t)),
                 _drawList.indices().data(), GL_STREAM_DRAW);

    // The list's order is the painting order: with the depth test off, a later command covers an
    // earlier one.
    for (const engine::UiDrawCommand& command : _drawList.commands()) {
        if (!command.texture) continue;
        _textures.Bind(*command.texture);
        // For glyphs the shader returns before it looks at uEffect, so the effect only matters for
        // pictures.
        glUniform1i(_sdf, command.kind == engine::UiTextureKind::Sdf);
        glUniform1i(_effect, EffectOf(command.shader));
        glUniform4f(_outlineColor, command.outlineColor.r, command.outlineColor.g, command.outlineColor.b, command.outlineColor.a);
        // Used by glyphs alone. The shader puts the outline's edge at 0.5 - width * 0.5, so a
        // width of 0.4 starts it at 0.3 in the field; zero or less means no outline.
        glUniform1f(_outlineWidth, command.outlineWidth);
        glUniform1f(_shine, command.shineLocation);
        if (command.clip) {
            // Scissor boxes are whole pixels from the lower-left corner, like our screen space.
            const glm::vec2 lo = glm::floor(command.clip->min);
            // Rounding outwards keeps pixels the clip only partly covers: 10.4 to 20.2 becomes 10
            // to 21, a box 11 wide.
            const glm::vec2 hi = glm::ceil(command.clip->max());
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(hi.x - lo.x),
                      static_cast<GLsizei>(hi.y - lo.y));
        } else {
            // Without this, the clip of the previous command would still apply.
            glDisable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound, the last argument is a byte offset, not an index: firstIndex
        // 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
    }

    // The last command may have left its clip on, and the scissor test would also limit a later
    // glClear.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (cullFace) glEnable(GL_CULL_FACE);
}

}  // namespace platform
