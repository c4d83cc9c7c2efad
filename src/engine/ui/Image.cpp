/*
 * Turns a sprite and a rectangle into coloured, textured geometry. PopulateMesh chooses the sprite
 * and its batch, then calls one builder according to the type; the sliced builder falls back to
 * the simple one when the sprite has no border, and the filled builder hands Radial360 to the
 * radial one. The builders describe places in the sprite as fractions with y up, and SpriteUv
 * turns these into atlas coordinates.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// Atlas coordinates of a point given as a fraction of the sprite (x right, y up).
glm::vec2 SpriteUv(const Sprite& sprite, glm::vec2 fraction) {
    const glm::vec2 lo = sprite.uvMin();
    const glm::vec2 hi = sprite.uvMax();
    // The vertical coordinate is flipped because the atlas minimum belongs to the sprite's top:
    // fraction y 1 gives lo.y and 0 gives hi.y.
    return {lo.x + (hi.x - lo.x) * fraction.x, hi.y - (hi.y - lo.y) * fraction.y};
}

// Shrinks one side and keeps the centre: a square sprite in a 200 by 100 rectangle gets 100 by
// 100. Empty sizes return the rectangle unchanged, which also avoids dividing by zero.
UiRect FitAspect(const UiRect& rect, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = rect.size;
    if (size.x / size.y > spriteAspect) size.x = size.y * spriteAspect;
    else size.y = size.x / spriteAspect;
    return {rect.center() - size * 0.5f, size};
}

}  // namespace

// The floor keeps the border division in AddSliced away from zero.
void Image::SetPixelsPerUnitMultiplier(float value) { _pixelsPerUnitMultiplier = std::max(value, 0.01f); }

// The upper limit keeps a radial sweep within one full turn.
void Image::SetFillAmount(float value) { _fillAmount = std::clamp(value, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    const Sprite* sprite = activeSprite();
    if (!sprite) return;
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size().x);
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size().y);
}

float Image::PreferredSize(int axis) const {
    const Sprite* sprite = activeSprite();
    // Without a sprite the answer is 0, which still counts as an opinion to a layout group; a
    // negative value would not.
    return sprite ? sprite->size()[axis] : 0;
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& rect) {
    // Falling back to the white sprite also supplies an atlas for the batch, so the builders need
    // no null check.
    const Sprite& sprite = activeSprite() ? *activeSprite() : SpriteAtlas::Instance().Get(BuiltinSprite::White);
    UiMeshBatch& batch = mesh.Batch(sprite.atlas, UiTextureKind::Rgba);
    switch (_type) {
        case Type::Simple: AddSimple(batch, sprite, rect); break;
        case Type::Sliced: AddSliced(batch, sprite, rect); break;
        case Type::Filled: AddFilled(batch, sprite, rect); break;
    }
}

void Image::AddSimple(UiMeshBatch& batch, const Sprite& sprite, UiRect rect) const {
    if (_preserveAspect) rect = FitAspect(rect, sprite.size());
    // Positions run from bottom-left to top-right, but the texture points are the top-left and
    // bottom-right corners. The other quad builders keep the same pairing.
    UiMesh::AddQuad(batch, rect.min, rect.max(), SpriteUv(sprite, {0, 1}), SpriteUv(sprite, {1, 0}), VertexColor());
}

void Image::AddSliced(UiMeshBatch& batch, const Sprite& sprite, const UiRect& rect) const {
    // Only this fallback honours preserveAspect for a sliced image; with a border the panel fills
    // the whole rectangle.
    if (!sprite.HasBorder()) {
        AddSimple(batch, sprite, rect);
        return;
    }
    glm::vec4 border = sprite.border / _pixelsPerUnitMultiplier;  // left, bottom, right, top
    // A rectangle smaller than its corners shrinks the corners rather than folding them over.
    const float horizontal = border.x + border.z;
    const float vertical = border.y + border.w;
    if (horizontal > rect.size.x && horizontal > 0) {
        // Both sides shrink by the same factor: borders of 20 and 40 in a width of 30 become 10
        // and 20. The sum was taken beforehand, so changing the first side does not affect the
        // second.
        border.x *= rect.size.x / horizontal;
        border.z *= rect.size.x / horizontal;
    }
    if (vertical > rect.size.y && vertical > 0) {
        border.y *= rect.size.y / vertical;
        border.w *= rect.size.y / vertical;
    }

    const glm::vec2 size = sprite.size();
    const std::array<float, 4> xs = {rect.min.x, rect.min.x + border.x, rect.max().x - border.z, rect.max().x};
    const std::array<float, 4> ys = {rect.min.y, rect.min.y + border.y, rect.max().y - border.w, rect.max().y};
    // The texture cuts use the sprite's unscaled border, so the multiplier and the shrinking
    // change how large a corner is drawn, not which part of the sprite it shows. A left border of
    // 16 in a width of 64 cuts at 0.25.
    const std::array<float, 4> fx = {0, sprite.border.x / size.x, 1 - sprite.border.z / size.x, 1};
    const std::array<float, 4> fy = {0, sprite.border.y / size.y, 1 - sprite.border.w / size.y, 1};
    const Color color = VertexColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !_fillCenter) continue;
            // Skips cells without area, as when a border side is 0 or shrunken corners meet and
            // leave no middle.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            UiMesh::AddQuad(batch, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                            SpriteUv(sprite, {fx[column], fy[row + 1]}), SpriteUv(sprite, {fx[column + 1], fy[row]}), color);
        }
    }
}

void Image::AddFilled(UiMeshBatch& batch, const Sprite& sprite, const UiRect& fullRect) const {
    if (_fillAmount <= 0) return;
    const UiRect rect = _preserveAspect ? FitAspect(fullRect, sprite.size()) : fullRect;
    if (_fillMethod == FillMethod::Radial360) {
        AddRadial(batch, sprite, rect);
        return;
    }
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Any origin other than Right fills from the left, and any other than Top from the bottom, so
    // an origin meant for another method still gives a result.
    const bool fromEnd = axis == 0 ? _fillOrigin == FillOrigin::Right : _fillOrigin == FillOrigin::Top;
    glm::vec2 lo{0, 0};
    glm::vec2 hi{1, 1};
    // An amount of 0.3 from the end covers 0.7 to 1. The same fractions drive positions and
    // texture, so the sprite is cropped rather than squeezed.
    if (fromEnd) lo[axis] = 1 - _fillAmount;
    else hi[axis] = _fillAmount;
    UiMesh::AddQuad(batch, rect.min + rect.size * lo, rect.min + rect.size * hi, SpriteUv(sprite, {lo.x, hi.y}),
                    SpriteUv(sprite, {hi.x, lo.y}), VertexColor());
}

void Image::AddRadial(UiMeshBatch& batch, const Sprite& sprite, const UiRect& rect) const {
    constexpr float fullTurn = 2 * std::numbers::pi_v<float>;
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // Angles grow anticlockwise from the right-hand side, which puts the bottom at minus a quarter
    // turn; a clockwise fill therefore runs in the negative direction.
    float start = -fullTurn / 4;  // Bottom
    if (_fillOrigin == FillOrigin::Right) start = 0;
    if (_fillOrigin == FillOrigin::Top) start = fullTurn / 4;
    if (_fillOrigin == FillOrigin::Left) start = fullTurn / 2;
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    const float sweep = _fillAmount * fullTurn;

    // The sweep's edge on the rectangle, split at the corners so every triangle is exact.
    std::vector<float> steps = {0, sweep};
    for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        const float angle = std::atan2(corner.y * half.y, corner.x * half.x);
        // Converts a corner's angle to the distance swept before reaching it. fmod keeps the sign,
        // so negative results gain a turn. In a square filled clockwise from the bottom, the lower
        // left corner lies at 45 degrees and the upper right at 225.
        float along = std::fmod(direction * (angle - start), fullTurn);
        if (along < 0) along += fullTurn;
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    // The corners were visited in a fixed order, not in sweep order, and the fan needs
    // neighbouring steps.
    std::sort(steps.begin(), steps.end());

    const Color color = VertexColor();
    auto vertexAt = [&](glm::vec2 point) {
        const glm::vec2 fraction = (point - rect.min) / rect.size;
        return UiVertex{point, SpriteUv(sprite, fraction), color};
    };
    auto edgePoint = [&](float along) {
        const float angle = start + direction * along;
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        // Distances along the ray to the vertical and horizontal sides; the nearer one is the
        // edge. A ray almost parallel to a side gets a huge distance, so the other wins.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    const UiVertex middle = vertexAt(centre);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i + 1] - steps[i] <= 0) continue;
        UiMesh::AddTriangle(batch, middle, vertexAt(edgePoint(steps[i])), vertexAt(edgePoint(steps[i + 1])));
    }
}

void DescribeEnum(EnumDescriptor<Image::Type>& d) {
    d.Value("Simple", Image::Type::Simple).Value("Sliced", Image::Type::Sliced).Value("Filled", Image::Type::Filled);
}

void DescribeEnum(EnumDescriptor<Image::FillMethod>& d) {
    d.Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial360", Image::FillMethod::Radial360);
}

void DescribeEnum(EnumDescriptor<Image::FillOrigin>& d) {
    d.Value("Bottom", Image::FillOrigin::Bottom)
        .Value("Right", Image::FillOrigin::Right)
        .Value("Top", Image::FillOrigin::Top)
        .Value("Left", Image::FillOrigin::Left);
}

void Image::Describe(TypeDescriptor<Image>& d) {
    d.Base<Graphic>();
    // Only the base sprite is described; the override is left out.
    d.Property(
        "sprite", [](const Image& image) { return SpriteAtlas::NameOf(image._sprite); },
        [](Image& image, const std::string& name) { return SpriteAtlas::ResolveName(name, image._sprite); });
    d.Field("type", &Image::_type);
    d.Field("preserveAspect", &Image::_preserveAspect);
    d.Field("fillCenter", &Image::_fillCenter);
    // Fields are bound directly rather than through the setters, so the lower limit is given again
    // here.
    d.Field("pixelsPerUnitMultiplier", &Image::_pixelsPerUnitMultiplier).Range(0.01, 1000);
    d.Field("fillMethod", &Image::_fillMethod);
    d.Field("fillOrigin", &Image::_fillOrigin);
    d.Field("fillClockwise", &Image::_fillClockwise);
    d.Field("fillAmount", &Image::_fillAmount).Range(0, 1);
}

}  // namespace engine
