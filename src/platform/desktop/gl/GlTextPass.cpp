/*
 * Lays out world texts on the CPU into one row of floats per glyph, grouped by font, then draws
 * each group as instances of a single quad. FrameOf places and sizes a text, AddText turns its
 * glyphs into rows, and Draw runs AddText over every text before it issues a draw call. Initialize
 * has to succeed first, since Draw does nothing without a valid shader. The order of the floats in
 * a row is fixed in three places that must change together: the inserts in AddText, the attribute
 * table in Initialize and the inputs of the vertex shader.
 */
#include "platform/desktop/gl/GlTextPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/text/Font.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Per glyph: origin (3), x span (3), y span (3), uv rectangle (4), fill colour (4), outline
// colour (4), fill and outline edges (2).
constexpr int kRowFloats = 23;

// Corners run from -1 to 1 and are remapped to 0..1, so aOrigin is the glyph's lower-left corner
// and the spans reach its full width and height. The version line is missing here because
// Initialize puts it in front.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aOrigin;
layout(location = 2) in vec3 aSpanX;
layout(location = 3) in vec3 aSpanY;
layout(location = 4) in vec4 aUvRect;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
layout(location = 7) in vec2 aEdges;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out vec2 vEdges;
out vec3 vWorld;
void main() {
    vec2 c = aCorner * 0.5 + 0.5;
    vec3 world = aOrigin + aSpanX * c.x + aSpanY * c.y;
    // The atlas runs top-down: the glyph's bottom edge samples its larger v.
    vUv = vec2(mix(aUvRect.x, aUvRect.z, c.x), mix(aUvRect.w, aUvRect.y, c.y));
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vEdges = aEdges;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The field rises towards the inside of a glyph: above vEdges.x a pixel takes the fill colour,
// between the two edges the outline colour. With equal edges, shape and fill coincide and no ring
// appears. fwidth keeps the soft rim about equally wide on screen at any text size, and its floor
// of 1e-3 keeps smoothstep's two limits apart where the field is flat. uFogColor and FogAmount
// come from the fog source placed before this one.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in vec2 vEdges;
in vec3 vWorld;
uniform sampler2D uAtlas;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float aa = max(fwidth(d) * 0.75, 1e-3);
    float fill = smoothstep(vEdges.x - aa, vEdges.x + aa, d);
    float shape = smoothstep(vEdges.y - aa, vEdges.y + aa, d);
    vec4 color = mix(vOutlineColor, vColor, fill);
    float a = color.a * max(shape, fill);
    if (a <= 0.002) discard;
    vec3 rgb = mix(color.rgb, uFogColor, FogAmount(length(uCameraPosition - vWorld)));
    outColor = vec4(rgb, a);
}
)";

}  // namespace

bool GlTextPass::Initialize() {
    const std::string vertex = std::string(kGlslVersion) + kVertex;
    const std::string fragment = std::string(kGlslVersion) + kGlslFog + kFragment;
    if (!_shader.Build("world text", vertex.c_str(), fragment.c_str())) return false;
    // Each entry is location, float count and offset in floats within the row. The fill colour
    // starts at 3 + 3 + 3 + 4 = 13, and the last entry ends at 21 + 2 = 23, which is kRowFloats.
    // Location 0 is left to the quad's own corners.
    _quad.Create({{1, 3, 0}, {2, 3, 3}, {3, 3, 6}, {4, 4, 9}, {5, 4, 13}, {6, 4, 17}, {7, 2, 21}}, kRowFloats);
    _fog.Find(_shader);
    _viewProjection = _shader.Location("uViewProjection");
    _cameraPosition = _shader.Location("uCameraPosition");
    _atlas = _shader.Location("uAtlas");
    return true;
}

GlTextPass::TextFrame GlTextPass::FrameOf(const engine::WorldText& text, const GlFrame& frame) {
    const engine::Transform& t = text.transform();
    const float unit = text.LayoutScale();
    TextFrame placed{t.position(), {}, {}, 1.0f};
    // A billboard takes its axes from the camera and only its scale from the transform, so the
    // object's rotation has no effect on it.
    if (text.billboard) {
        const glm::vec3 scale = t.lossyScale();
        placed.right = frame.cameraRight * (unit * scale.x);
        placed.up = frame.cameraUp * (unit * scale.y);
    } else {
        placed.right = t.TransformVector({unit, 0.0f, 0.0f});
        placed.up = t.TransformVector({0.0f, unit, 0.0f});
    }
    // Kept within the label's bounds on screen, around its own position.
    const float distance = glm::dot(placed.origin - frame.cameraPosition, frame.cameraForward);
    if (text.fadeNearCamera) placed.fade = engine::Camera::NearFade(distance, frame.nearFadeStart, frame.nearFadeEnd);
    // The visible height is linear in the distance, which covers both projections: a perspective
    // view grows with distance, an orthographic one has a slope of zero.
    const float viewHeight = frame.viewHeightAtZero + frame.viewHeightPerDistance * distance;
    // At or behind the camera plane there is no meaningful size on screen, so the text keeps its
    // world size and the division below is never by zero.
    if (distance > 0.0f && viewHeight > 0.0f) {
        // The length of `up` is the world height of one layout unit, so this is the world height
        // of an em. An em of 0.6 in a view 12 high gives ScreenSizeScale the share 0.05. Both axes
        // then take the same factor, which keeps the letters' proportions.
        const float em = glm::length(placed.up) * engine::Font::BakeSize;
        const float scale = text.ScreenSizeScale(em / viewHeight);
        placed.right *= scale;
        placed.up *= scale;
    }
    return placed;
}

void GlTextPass::AddText(engine::WorldText& text, const GlFrame& frame) {
    // Written as a negated comparison so that a NaN font size is rejected along with zero and
    // negative ones.
    if (text.text.empty() || !(text.fontSize > 0.0f)) return;
    const auto [origin, right, up, fade] = FrameOf(text, frame);
    // A fully faded text leaves before its layout is requested.
    if (fade <= 0.0f) return;
    const engine::TextLayoutResult& layout = text.Layout();

    const float fillEdge = static_cast<float>(engine::Font::SdfEdgeValue) / 255.0f;
    const float outlinePixels =
        std::clamp(text.outlineWidth, 0.0f, engine::WorldText::MaxOutlineWidth) * engine::Font::BakeSize;
    // Keep a sliver of the field's falloff inside the padding so the outline's rim stays soft.
    const float usable = std::min(outlinePixels, static_cast<float>(engine::Font::SdfPadding) - 0.75f);
    const bool outlined = outlinePixels > 0.0f;
    // Moving outwards from the glyph's edge lowers the field by SdfValuePerPixel for each atlas
    // pixel, so a wider outline means a lower threshold. If the edge value were 128 and the slope
    // 16, two usable pixels would give (128 - 32) / 255, about 0.38, against 0.50 for the fill.
    const float outlineEdge =
        outlined ? (static_cast<float>(engine::Font::SdfEdgeValue) - usable * engine::Font::SdfValuePerPixel) / 255.0f
                 : fillEdge;

    for (const engine::PlacedGlyph& g : layout.glyphs) {
        // Glyphs with no picture, such as blanks with an empty region, add no row.
        if (!g.font || g.region.width <= 0 || g.region.height <= 0) continue;
        const engine::AtlasBitmap& atlas = g.font->atlas();
        const glm::vec2 uvMin = atlas.UvMin(g.region);
        const glm::vec2 uvMax = atlas.UvMax(g.region);
        const glm::vec3 o = origin + right * g.min.x + up * g.min.y;
        const glm::vec3 sx = right * (g.max.x - g.min.x);
        const glm::vec3 sy = up * (g.max.y - g.min.y);
        engine::Color c = text.DrawColor(g);
        c.a *= fade;
        // Without an outline the rim blends with the fill colour itself, not a dark fringe; a
        // fading label fades its outline with it rather than leaving a hollow ring behind.
        const engine::Color oc = outlined ? text.outlineColor.WithAlpha(text.outlineColor.a * c.a) : c;
        std::vector<float>& rows = _rows[g.font];
        // These three inserts add 9 + 4 + 10 = 23 floats; one more or less would shift every later
        // glyph of the font.
        rows.insert(rows.end(), {o.x, o.y, o.z, sx.x, sx.y, sx.z, sy.x, sy.y, sy.z});
        rows.insert(rows.end(), {uvMin.x, uvMin.y, uvMax.x, uvMax.y});
        rows.insert(rows.end(), {c.r, c.g, c.b, c.a, oc.r, oc.g, oc.b, oc.a, fillEdge, outlineEdge});
    }
}

void GlTextPass::Draw(const std::vector<engine::WorldText*>& texts, const GlFrame& frame, GlRenderStats& stats) {
    if (texts.empty() || !_shader.valid()) return;
    // Only the vectors are emptied, the map entries stay. A font without glyphs this frame is
    // skipped below before its pointer is used.
    for (auto& [font, rows] : _rows) rows.clear();
    for (engine::WorldText* text : texts) AddText(*text, frame);

    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(_cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform1i(_atlas, 0);
    _fog.Set(frame);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so that the transparent parts of a glyph's quad don't hide what is
    // drawn behind them later.
    glDepthMask(GL_FALSE);
    for (auto& [font, rows] : _rows) {
        if (rows.empty()) continue;
        // After the layout: laying out may have baked new glyphs into the atlas.
        _atlases.Bind(font->atlas());
        _quad.Draw(rows, stats);
    }
    // Depth writes must come back on, as clearing the depth buffer obeys this mask too. Both
    // states are set to fixed values, not to what they were before the pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
