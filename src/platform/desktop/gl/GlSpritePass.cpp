/*
 * Draws pictures standing in the world: free sprites and the icons placed inside world texts. Both
 * are reduced by AddQuad to the same row of an origin, two spans, a uv rectangle and a tint,
 * collected per atlas in _rows. Draw empties these lists, refills them and issues one instanced
 * call for each atlas that has rows. Initialize has to succeed before Draw does anything.
 */
#include "platform/desktop/gl/GlSpritePass.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/SpriteAtlas.h"
#include "platform/desktop/gl/GlTextPass.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace platform {
namespace {

// Per sprite: origin (3), x span (3), y span (3), uv rectangle (4), tint (4).
constexpr int kRowFloats = 17;

// The corner is remapped from -1 to 1 into 0 to 1, so the origin is the quad's lower left corner
// and the spans are full edges, not halves.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aOrigin;
layout(location = 2) in vec3 aSpanX;
layout(location = 3) in vec3 aSpanY;
layout(location = 4) in vec4 aUvRect;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 c = aCorner * 0.5 + 0.5;
    vec3 world = aOrigin + aSpanX * c.x + aSpanY * c.y;
    // The atlas runs top-down: the picture's bottom edge samples its larger v.
    vUv = vec2(mix(aUvRect.x, aUvRect.z, c.x), mix(aUvRect.w, aUvRect.y, c.y));
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Nearly transparent texels are dropped before the fog is worked out, as they would not show
// anyway.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uAtlas;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    vec4 color = texture(uAtlas, vUv) * vColor;
    if (color.a <= 0.002) discard;
    vec3 rgb = mix(color.rgb, uFogColor, FogAmount(length(uCameraPosition - vWorld)));
    outColor = vec4(rgb, color.a);
}
)";

}  // namespace

bool GlSpritePass::Initialize() {
    const std::string vertex = std::string(kGlslVersion) + kVertex;
    const std::string fragment = std::string(kGlslVersion) + kGlslFog + kFragment;
    if (!_shader.Build("world sprite", vertex.c_str(), fragment.c_str())) return false;
    // The offsets 0, 3, 6, 9 and 13 must match the order in which AddQuad appends its 17 floats.
    _quad.Create({{1, 3, 0}, {2, 3, 3}, {3, 3, 6}, {4, 4, 9}, {5, 4, 13}}, kRowFloats);
    _fog.Find(_shader);
    _viewProjection = _shader.Location("uViewProjection");
    _cameraPosition = _shader.Location("uCameraPosition");
    _atlas = _shader.Location("uAtlas");
    return true;
}

// Works out the two edge vectors of the picture. A billboard takes them from the camera and uses
// only the object's position and scale, so its rotation has no effect; otherwise they follow the
// object's transform.
void GlSpritePass::AddSprite(const engine::WorldSprite& sprite, const GlFrame& frame) {
    if (!sprite.HasPicture() || sprite.color.a <= 0.0f) return;
    const engine::Transform& t = sprite.transform();
    glm::vec3 right, up;
    if (sprite.billboard) {
        const glm::vec3 scale = t.lossyScale();
        right = frame.cameraRight * (sprite.size.x * scale.x);
        up = frame.cameraUp * (sprite.size.y * scale.y);
    } else {
        right = t.TransformVector({sprite.size.x, 0.0f, 0.0f});
        up = t.TransformVector({0.0f, sprite.size.y, 0.0f});
    }
    // Centred on the object.
    AddQuad(*sprite.atlas, sprite.region, t.position() - right * 0.5f - up * 0.5f, right, up, sprite.color);
}

// Adds the icons of one text. It takes its placement from GlTextPass::FrameOf, so the icons share
// the origin, axes and fade of that frame.
void GlSpritePass::AddInlineSprites(engine::WorldText& text, const GlFrame& frame) {
    // The search for a tag comes first, so texts without icons skip the placement and layout work.
    // The negated comparison also rejects a NaN font size.
    if (text.text.find("<sprite") == std::string::npos || !text.richText || !(text.fontSize > 0.0f)) return;
    if (text.color.a <= 0.0f) return;
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Instance();
    const GlTextPass::TextFrame placed = GlTextPass::FrameOf(text, frame);
    // Opacity and fade multiply: a text alpha of 0.8 at fade 0.5 gives the icons 0.4.
    if (placed.fade <= 0.0f) return;
    // In their own colours, faded with the text like the screen's labels do.
    const engine::Color tint = engine::Color::White().WithAlpha(text.color.a * placed.fade);
    for (const engine::PlacedGlyph& g : text.Layout().glyphs) {
        // A negative index marks a glyph that is no icon.
        if (g.spriteIndex < 0) continue;
        const engine::Sprite* sprite = atlas.TextSprite(g.spriteIndex);
        if (!sprite) continue;  // an unknown index shows nothing rather than a wrong icon
        // The glyph box is measured along the text's axes: with min.x = 2 and max.x = 5 the icon
        // starts two right vectors from the origin and is three wide.
        AddQuad(atlas.bitmap(), sprite->region, placed.origin + placed.right * g.min.x + placed.up * g.min.y,
                placed.right * (g.max.x - g.min.x), placed.up * (g.max.y - g.min.y), tint);
    }
}

void GlSpritePass::AddQuad(const engine::AtlasBitmap& atlas, const engine::AtlasRegion& region, const glm::vec3& o,
                           const glm::vec3& right, const glm::vec3& up, const engine::Color& c) {
    const glm::vec2 uvMin = atlas.UvMin(region);
    const glm::vec2 uvMax = atlas.UvMax(region);
    // The atlas address is the key, so pictures of one atlas end up in one draw. The first use of
    // an atlas creates its list.
    std::vector<float>& rows = _rows[&atlas];
    rows.insert(rows.end(), {o.x, o.y, o.z, right.x, right.y, right.z, up.x, up.y, up.z});
    rows.insert(rows.end(), {uvMin.x, uvMin.y, uvMax.x, uvMax.y, c.r, c.g, c.b, c.a});
}

void GlSpritePass::Draw(const std::vector<engine::WorldSprite*>& sprites, const std::vector<engine::WorldText*>& texts,
                        const GlFrame& frame, GlRenderStats& stats) {
    if ((sprites.empty() && texts.empty()) || !_shader.valid()) return;
    // Only the lists are emptied; their keys and memory stay for the next frame.
    for (auto& [atlas, rows] : _rows) rows.clear();
    for (const engine::WorldSprite* sprite : sprites) AddSprite(*sprite, frame);
    for (engine::WorldText* text : texts) AddInlineSprites(*text, frame);

    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(_cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    // The sampler reads texture unit 0, which has to be the active unit when the atlases are bound
    // below.
    glUniform1i(_atlas, 0);
    _fog.Set(frame);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto& [atlas, rows] : _rows) {
        // An atlas not used this frame still has its key here; it is skipped before the pointer is
        // followed.
        if (rows.empty()) continue;
        // The texture must be bound before its rows are drawn. Quads are grouped by atlas and not
        // sorted by distance, so overlapping sprites blend in list order.
        _atlases.Bind(*atlas);
        _quad.Draw(rows, stats);
    }
    // The depth mask and blending go back to the state the next pass starts from.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
