/*
 * Paints each built-in sprite from signed distances: a shape function tells how far a point lies
 * from an outline, negative inside. Paint picks the sprite's case and fills one or more shapes,
 * back to front, on an Easel, whose Finish turns the float colours into bytes; Icon is the short
 * way for a single white shape. Shapes combine by arithmetic: min joins two, max with a negated
 * distance cuts one out, and subtracting a constant grows a shape and rounds its corners. FrameOf
 * and Name answer without painting, and FrameOf has to agree with what Paint returns.
 */
#include "engine/ui/SpritePainter.h"

#include "engine/core/Color.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <span>
#include <vector>

namespace engine {

namespace {

using glm::vec2;
using Shape = std::function<float(vec2)>;  // signed distance in picture units, negative inside

// The picture spans 2 units, so one unit is 64 pixels and a distance of 0.01 is 0.64 of a pixel.
constexpr int IconSize = 128;
constexpr int WhiteSize = 16;
constexpr int PanelCornerPixels = 40;
constexpr int PanelBorderPixels = 44;  // the corner plus its anti-aliased edge

// Shapes in picture units: the picture spans [-1, 1] on both axes, y up.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the full half extent with the rounding included, so `radius` must not exceed its
// smaller side. The length term measures points outside the shrunken core and the min term those
// inside it. With half 0.5, radius 0.1 and p at (0.7, 0) from the centre, q is (0.3, -0.4) and the
// result is 0.3 + 0 - 0.1 = 0.2.
float Box(vec2 p, vec2 c, vec2 half, float radius) {
    const vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke with round ends. h is how far along a to b the nearest point lies, clamped so that
// points beyond an end measure to that end. The ends must differ, because h divides by the squared
// length. From (0, 0) to (1, 0) with r 0.1, the point (1.5, 0) gets h = 1 and distance 0.4.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a;
    const vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Joins each point to the one before it; the round stroke ends close the corners. Fewer than two
// points leave the huge starting distance, which paints nothing.
float Polyline(vec2 p, std::initializer_list<vec2> points, float r) {
    float d = 1e9f;
    const vec2* previous = nullptr;
    for (const vec2& point : points) {
        if (previous) d = std::min(d, Segment(p, *previous, point, r));
        previous = &point;
    }
    return d;
}

// Takes the nearest edge for the distance and the parity of edge crossings for the sign, so
// concave outlines work and the points may run in either direction. `v` must hold at least one
// point. d stays squared until the end, which needs one square root instead of one per edge.
float Polygon(vec2 p, std::span<const vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i];
        const vec2 w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge counts when it passes the height of p on its +x side. One end is tested with >=
        // and the other with <, so a corner exactly level with p is not counted twice.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Ring(vec2 p, vec2 c, float radius, float halfThickness) { return std::abs(glm::length(p - c) - radius) - halfThickness; }

// Ten points, 36 degrees apart, starting straight up; even ones lie on the outer radius and odd
// ones on the inner, which gives five tips.
std::vector<vec2> StarPoints(float outer, float inner) {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({std::cos(angle) * r, std::sin(angle) * r});
    }
    return points;
}

// The point is divided by `scale` and the distance multiplied back, so the result stays in picture
// units and the edge is equally sharp at any size. The 0.03 that rounds the tips scales along with
// it.
float Star(vec2 p, float scale) {
    static const std::vector<vec2> points = StarPoints(0.95f, 0.42f);
    return (Polygon(p / scale, points) - 0.03f) * scale;
}

// A ring limited to the directions within `halfAngle` of +x, seen from its centre.
float Arc(vec2 p, vec2 c, float radius, float halfThickness, float halfAngle) {
    const vec2 q = p - c;
    // Signed distance to the line at `halfAngle` (in radians), negative inside the wedge. Taking
    // the absolute y mirrors the test below the x axis, so one line serves both sides.
    const float wedge = std::abs(q.y) * std::cos(halfAngle) - q.x * std::sin(halfAngle);
    return std::max(Ring(p, c, radius, halfThickness), wedge);
}

// The box ends at x = -0.48 and the cone starts at -0.58, so they overlap and leave no seam.
float Speaker(vec2 p) {
    static const std::vector<vec2> cone = {{-0.58f, 0.24f}, {-0.12f, 0.66f}, {-0.12f, -0.66f}, {-0.58f, -0.24f}};
    return std::min(Box(p, {-0.68f, 0}, {0.2f, 0.24f}, 0.05f), Polygon(p, cone));
}

float Vibration(vec2 p) {
    const float phone = std::abs(Box(p, {0, 0}, {0.32f, 0.62f}, 0.12f)) - 0.07f;
    // Mirroring x draws the zigzag on both sides of the phone for the cost of one.
    vec2 side{std::abs(p.x), p.y};
    const float zigzag = Polyline(side, {{0.56f, 0.42f}, {0.74f, 0.21f}, {0.56f, 0}, {0.74f, -0.21f}, {0.56f, -0.42f}}, 0.055f);
    return std::min(phone, zigzag);
}

// The palm box overlaps the strokes for the fingers and thumb. The lowest point is y = -0.88,
// which leaves room inside the picture for the 0.07 outline that Paint adds.
float Hand(vec2 p) {
    return std::min({Segment(p, {-0.08f, -0.1f}, {-0.08f, 0.62f}, 0.16f),
                     Box(p, {0.08f, -0.5f}, {0.4f, 0.38f}, 0.22f),
                     Segment(p, {0.18f, -0.12f}, {0.18f, 0.0f}, 0.14f),
                     Segment(p, {0.42f, -0.18f}, {0.42f, -0.08f}, 0.13f),
                     Segment(p, {-0.32f, -0.42f}, {-0.6f, -0.1f}, 0.13f)});
}

float Gear(vec2 p) {
    // Computed once, because the shape runs for each of the 16384 pixels of an icon.
    static const std::array<vec2, 8> teeth = [] {  // cosine and sine of each tooth's angle
        std::array<vec2, 8> directions;
        for (int i = 0; i < 8; ++i) {
            const float a = i * std::numbers::pi_v<float> / 4;
            directions[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return directions;
    }();
    float d = Circle(p, {0, 0}, 0.62f);
    for (const vec2& t : teeth) {
        // Turns p back by the tooth's angle, so one box on the +x axis stands for every tooth. For
        // the tooth at 90 degrees t is (0, 1), and the point (0, 0.74) becomes (0.74, 0), the
        // centre of the box.
        const vec2 q{p.x * t.x + p.y * t.y, -p.x * t.y + p.y * t.x};
        d = std::min(d, Box(q, {0.74f, 0}, {0.2f, 0.15f}, 0.04f));
    }
    // The hole is cut after the teeth are joined, so it goes through the whole wheel.
    return std::max(d, -Circle(p, {0, 0}, 0.26f));
}

float Lock(vec2 p) {
    const float body = Box(p, {0, -0.38f}, {0.66f, 0.52f}, 0.14f);
    // The second term keeps only the part of the ring above y = 0.24.
    const float bow = std::max(Ring(p, {0, 0.24f}, 0.4f, 0.11f), 0.24f - p.y);
    // The legs carry the half ring down to y = 0, below the body's top edge at 0.14, so bow and
    // body join.
    const float legs = std::min(Segment(p, {-0.4f, 0.24f}, {-0.4f, 0.0f}, 0.11f), Segment(p, {0.4f, 0.24f}, {0.4f, 0.0f}, 0.11f));
    const float keyhole = std::min(Circle(p, {0, -0.28f}, 0.14f), Box(p, {0, -0.52f}, {0.06f, 0.2f}, 0.03f));
    return std::max(std::min({body, bow, legs}), -keyhole);
}

// Shapes are evaluated for every pixel of their picture: they allocate nothing.
float Teardrop(vec2 p, vec2 base, float radius, float tip) {
    // The cone's lower corners sit about 0.98 of the radius from the circle's centre, just inside
    // it, so its sides leave the circle almost without a step. `tip` is measured up from that
    // centre: base y -0.28 with tip 1.18 ends at 0.9.
    const std::array<vec2, 3> cone = {vec2{base.x - radius * 0.92f, base.y + radius * 0.35f}, {base.x, base.y + tip},
                                    {base.x + radius * 0.92f, base.y + radius * 0.35f}};
    return std::min(Circle(p, base, radius), Polygon(p, cone));
}

// One tall teardrop between two shorter ones, with a smaller teardrop cut out of the middle. The
// tips reach 0.9 and 0.4, and that of the hole reaches 0.18.
float Flame(vec2 p) {
    const float outer = std::min({Teardrop(p, {0, -0.3f}, 0.55f, 1.2f), Teardrop(p, {-0.42f, -0.42f}, 0.34f, 0.82f),
                                  Teardrop(p, {0.42f, -0.42f}, 0.34f, 0.82f)});
    return std::max(outer, -Teardrop(p, {0, -0.42f}, 0.24f, 0.6f));
}

// The head takes the last 0.5 units before `toX` and the shaft stops 0.4 before it, so they
// overlap by 0.1. `toX` must exceed `fromX` by more than 0.4 or the shaft has no length.
float ArrowRight(vec2 p, float fromX, float toX, float halfWidth) {
    const std::array<vec2, 3> head = {vec2{toX - 0.5f, 0.42f}, vec2{toX, 0}, vec2{toX - 0.5f, -0.42f}};
    return std::min(Box(p, {(fromX + toX - 0.4f) * 0.5f, 0}, {(toX - 0.4f - fromX) * 0.5f, halfWidth}, 0.04f),
                    Polygon(p, head));
}

float Burst(vec2 p) {
    // Sixteen points, 22.5 degrees apart, alternate between the two radii and make eight spikes,
    // the first pointing up.
    static const std::vector<vec2> points = [] {
        std::vector<vec2> v;
        for (int i = 0; i < 16; ++i) {
            const float angle = std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 8;
            const float r = i % 2 == 0 ? 0.98f : 0.5f;
            v.push_back({std::cos(angle) * r, std::sin(angle) * r});
        }
        return v;
    }();
    return std::max(Polygon(p, points) - 0.02f, -Circle(p, {0, 0}, 0.2f));
}

// A disc at the bottom, with a stroke to each tip that ends in a disc wider than the stroke.
float Fan(vec2 p, std::initializer_list<vec2> tips) {
    float d = Circle(p, {0, -0.78f}, 0.16f);
    for (const vec2& tip : tips) d = std::min({d, Segment(p, {0, -0.78f}, tip, 0.09f), Circle(p, tip, 0.17f)});
    return d;
}

float Dots(vec2 p, std::initializer_list<vec2> centres, float radius) {
    float d = 1e9f;
    for (const vec2& c : centres) d = std::min(d, Circle(p, c, radius));
    return d;
}

// The picture being painted, in float colour until it is finished into bytes.
class Easel {
public:
    Easel(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, Color::Clear()) {}

    // Paints `shape` over what is there.
    void Fill(const Shape& shape, const Color& color) {
        // One scale from the width serves both axes, which holds because the pictures made here
        // are square.
        const float pixelsPerUnit = _width * 0.5f;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                // Samples the pixel's centre and flips y, since row 0 is the top while picture
                // units point up. In a 128 pixel picture the first pixel is at (-0.992, 0.992).
                const vec2 p{(x + 0.5f) / _width * 2 - 1, 1 - (y + 0.5f) / _height * 2};
                // The edge is one pixel wide: half a pixel inside the outline gives full coverage,
                // on the outline 0.5, and half a pixel outside 0. The colour's own alpha then
                // scales it.
                const float coverage = std::clamp(0.5f - shape(p) * pixelsPerUnit, 0.0f, 1.0f) * color.a;
                if (coverage > 0) Over(_pixels[static_cast<std::size_t>(y) * _width + x], color, coverage);
            }
        }
        // Only the first fill sets the colour of empty pixels. With layers painted back to front,
        // that is the bottom layer, whose colour borders the empty area.
        if (!_tinted) {
            _edgeColor = color;
            _tinted = true;
        }
    }

    // Per-pixel alpha from a function of the point (soft shapes).
    void FillSoft(const std::function<float(vec2, float)>& alphaAt, const Color& color) {
        const float pixelsPerUnit = _width * 0.5f;
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                const vec2 p{(x + 0.5f) / _width * 2 - 1, 1 - (y + 0.5f) / _height * 2};
                const float coverage = std::clamp(alphaAt(p, pixelsPerUnit), 0.0f, 1.0f) * color.a;
                if (coverage > 0) Over(_pixels[static_cast<std::size_t>(y) * _width + x], color, coverage);
            }
        }
        _edgeColor = color;
        _tinted = true;
    }

    // `border` is only passed through to the picture and changes no pixels.
    SpritePainter::Picture Finish(glm::vec4 border = glm::vec4(0)) const {
        SpritePainter::Picture out;
        out.width = _width;
        out.height = _height;
        out.border = border;
        out.rgba.reserve(_pixels.size() * 4);
        for (const Color& c : _pixels) {
            // Empty pixels keep the shape's colour so filtering at the edge does not darken it.
            const Color rgb = c.a > 0 ? c : _edgeColor;
            // Alpha comes from the pixel itself even when the colour is borrowed, so empty pixels
            // stay fully transparent.
            for (float channel : {rgb.r, rgb.g, rgb.b, c.a}) {
                out.rgba.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
            }
        }
        return out;
    }

private:
    // Source-over blending for straight alpha; dividing by outA takes the weight back out of the
    // colour. White at 0.5 over opaque black gives grey 0.5 with alpha 1, while over an empty
    // pixel it gives pure white with alpha 0.5.
    static void Over(Color& dst, const Color& src, float a) {
        const float outA = a + dst.a * (1 - a);
        if (outA <= 0) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
        // All four values are worked out before dst changes, which matters because mix reads
        // dst.a.
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    int _width;
    int _height;
    std::vector<Color> _pixels;
    Color _edgeColor = Color::White();
    bool _tinted = false;
};

SpritePainter::Picture Icon(const Shape& shape) {
    Easel picture(IconSize, IconSize);
    picture.Fill(shape, Color::White());
    return picture.Finish();
}

}  // namespace

// SpriteAtlas::Find compares against these strings and returns the first match, so they must stay
// distinct, and renaming one breaks lookups by the old name. Count gives an empty string.
const char* SpritePainter::Name(BuiltinSprite sprite) {
    switch (sprite) {
        case BuiltinSprite::White: return "white";
        case BuiltinSprite::RoundedRect: return "rounded_rect";
        case BuiltinSprite::Circle: return "circle";
        case BuiltinSprite::Ring: return "ring";
        case BuiltinSprite::Currency: return "currency";
        case BuiltinSprite::Star: return "star";
        case BuiltinSprite::Arrow: return "arrow";
        case BuiltinSprite::Lock: return "lock";
        case BuiltinSprite::Gear: return "gear";
        case BuiltinSprite::Hand: return "hand";
        case BuiltinSprite::Check: return "check";
        case BuiltinSprite::Cross: return "cross";
        case BuiltinSprite::Play: return "play";
        case BuiltinSprite::SoundOn: return "sound_on";
        case BuiltinSprite::SoundOff: return "sound_off";
        case BuiltinSprite::Vibration: return "vibration";
        case BuiltinSprite::VibrationOff: return "vibration_off";
        case BuiltinSprite::Rays: return "rays";
        case BuiltinSprite::BigDot: return "big_dot";
        case BuiltinSprite::Flame: return "flame";
        case BuiltinSprite::Crosshair: return "crosshair";
        case BuiltinSprite::Bounce: return "bounce";
        case BuiltinSprite::Pierce: return "pierce";
        case BuiltinSprite::Burst: return "burst";
        case BuiltinSprite::Drop: return "drop";
        case BuiltinSprite::Bolt: return "bolt";
        case BuiltinSprite::Chevrons: return "chevrons";
        case BuiltinSprite::Far: return "far";
        case BuiltinSprite::TwoBars: return "two_bars";
        case BuiltinSprite::ThreeBars: return "three_bars";
        case BuiltinSprite::FanTwo: return "fan_two";
        case BuiltinSprite::FanThree: return "fan_three";
        case BuiltinSprite::TwoDots: return "two_dots";
        case BuiltinSprite::StackedDots: return "stacked_dots";
        case BuiltinSprite::DotSwarm: return "dot_swarm";
        case BuiltinSprite::Question: return "question";
        case BuiltinSprite::Count: break;
    }
    return "";
}

// The atlas reserves space from this before anything is painted. A sprite that Paint draws at
// another size than IconSize, or with a border, needs its own case here.
SpritePainter::Frame SpritePainter::FrameOf(BuiltinSprite sprite) {
    switch (sprite) {
        case BuiltinSprite::White: return {WhiteSize, WhiteSize, glm::vec4(0)};
        case BuiltinSprite::RoundedRect: return {IconSize, IconSize, glm::vec4(PanelBorderPixels)};
        case BuiltinSprite::Count: return {1, 1, glm::vec4(0)};
        default: return {IconSize, IconSize, glm::vec4(0)};
    }
}

SpritePainter::Picture SpritePainter::Paint(BuiltinSprite sprite) {
    switch (sprite) {
        case BuiltinSprite::White: {
            Easel picture(WhiteSize, WhiteSize);
            // A constant distance of -1 is 8 pixels inside, so every pixel is fully covered and no
            // edge is softened.
            picture.Fill([](vec2) { return -1.0f; }, Color::White());
            return picture.Finish();
        }
        case BuiltinSprite::RoundedRect: {
            // 1 - 1/64 keeps one pixel free on each side, so the anti-aliased edge fits in the
            // picture.
            constexpr float inset = 1.0f - 1.0f / (IconSize / 2);
            // 40 / 64 = 0.625 units. With the free pixel, the curve ends 41 pixels in, within the
            // 44 pixel border that stays unscaled.
            constexpr float radius = PanelCornerPixels / (IconSize * 0.5f);
            Easel picture(IconSize, IconSize);
            picture.Fill([](vec2 p) { return Box(p, {0, 0}, {inset, inset}, radius); }, Color::White());
            return picture.Finish(glm::vec4(PanelBorderPixels));
        }
        // A radius of 0.97 leaves almost two pixels around the disc for its soft edge; the ring
        // below ends at 0.85 + 0.12, the same radius.
        case BuiltinSprite::Circle: return Icon([](vec2 p) { return Circle(p, {0, 0}, 0.97f); });
        case BuiltinSprite::Ring: return Icon([](vec2 p) { return Ring(p, {0, 0}, 0.85f, 0.12f); });
        case BuiltinSprite::Currency: {
            const Color rim{0.78f, 0.5f, 0.06f};
            const Color face{1.0f, 0.8f, 0.2f};
            const Color emboss{0.86f, 0.6f, 0.1f};
            // The order of the fills matters: each covers the one before, and the rim goes first
            // so that its colour fills the empty pixels.
            Easel picture(IconSize, IconSize);
            picture.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.97f); }, rim);
            picture.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.82f); }, face);
            picture.Fill([](vec2 p) { return Ring(p, {0, 0}, 0.66f, 0.045f); }, emboss);
            picture.Fill([](vec2 p) { return Star(p, 0.42f); }, emboss);
            // A translucent highlight on the right side. Its radii run from 0.705 to 0.775, so it
            // starts where the embossed ring ends and stays within the face.
            picture.Fill([](vec2 p) { return Arc(p, {0, 0}, 0.74f, 0.035f, 0.5f); }, Color(1, 1, 1, 0.45f));
            return picture.Finish();
        }
        case BuiltinSprite::Star: return Icon([](vec2 p) { return Star(p, 1.0f); });
        case BuiltinSprite::Arrow:
            return Icon([](vec2 p) {
                static const std::vector<vec2> head = {{0.02f, 0.66f}, {0.95f, 0}, {0.02f, -0.66f}};
                return std::min(Box(p, {-0.38f, 0}, {0.52f, 0.2f}, 0.05f), Polygon(p, head));
            });
        case BuiltinSprite::Lock: return Icon(Lock);
        case BuiltinSprite::Gear: return Icon(Gear);
        case BuiltinSprite::Hand: {
            // White with a dark outline so the finger reads on light and dark screens alike.
            Easel picture(IconSize, IconSize);
            // Subtracting 0.07 grows the hand by about 4.5 pixels. It must be painted before the
            // white hand, which would otherwise be covered.
            picture.Fill([](vec2 p) { return Hand(p) - 0.07f; }, Color(0.12f, 0.12f, 0.14f));
            picture.Fill(Hand, Color::White());
            return picture.Finish();
        }
        case BuiltinSprite::Check:
            return Icon([](vec2 p) { return Polyline(p, {{-0.62f, 0.02f}, {-0.2f, -0.42f}, {0.66f, 0.52f}}, 0.15f); });
        case BuiltinSprite::Cross:
            return Icon([](vec2 p) {
                return std::min(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
            });
        case BuiltinSprite::Play:
            return Icon([](vec2 p) {
                static const std::vector<vec2> triangle = {{-0.42f, 0.64f}, {0.66f, 0}, {-0.42f, -0.64f}};
                // The 0.1 rounds the corners and grows the triangle by as much, so its tip reaches
                // x = 0.76.
                return Polygon(p, triangle) - 0.1f;
            });
        case BuiltinSprite::SoundOn:
            return Icon([](vec2 p) {
                // Both arcs share a centre and open about 49 degrees to each side of +x, so they
                // read as waves leaving the speaker.
                return std::min({Speaker(p), Arc(p, {-0.1f, 0}, 0.36f, 0.07f, 0.85f), Arc(p, {-0.1f, 0}, 0.68f, 0.07f, 0.85f)});
            });
        case BuiltinSprite::SoundOff:
            return Icon([](vec2 p) {
                return std::min({Speaker(p), Segment(p, {0.22f, -0.24f}, {0.7f, 0.24f}, 0.08f),
                                 Segment(p, {0.22f, 0.24f}, {0.7f, -0.24f}, 0.08f)});
            });
        case BuiltinSprite::Vibration: return Icon(Vibration);
        case BuiltinSprite::VibrationOff:
            return Icon([](vec2 p) { return std::min(Vibration(p), Segment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.07f)); });
        case BuiltinSprite::Rays: {
            constexpr int rays = 12;
            Easel picture(IconSize, IconSize);
            picture.FillSoft(
                [](vec2 p, float pixelsPerUnit) {
                    const float r = glm::length(p);
                    // Stops here before the pow below could get a negative base.
                    if (r >= 1) return 0.0f;
                    // Adding 1 keeps the value positive, from 6 to 18, with one whole number per
                    // ray. At 15 degrees it is 12.5, and the fraction 0.5 marks a ray's axis.
                    const float turns = (std::atan2(p.y, p.x) / (2 * std::numbers::pi_v<float>) + 1) * rays;
                    const float fromCentre = std::abs(turns - std::floor(turns) - 0.5f);  // 0 on a ray's axis
                    // A ray fills half of its 30 degree sector, 0.25 to each side of the axis.
                    // Multiplying by the sector's angle, r and the scale turns that into pixels:
                    // at r = 0.5 the axis lies about 4.2 pixels from the ray's edge.
                    const float edgePixels = (0.25f - fromCentre) * (2 * std::numbers::pi_v<float> / rays) * r * pixelsPerUnit;
                    const float coverage = std::clamp(edgePixels + 0.5f, 0.0f, 1.0f);
                    // Fades towards the rim: at r = 0.5 the alpha is about 0.57, and it reaches 0
                    // at r = 1.
                    return coverage * std::pow(1 - r, 0.8f);
                },
                Color::White());
            return picture.Finish();
        }
        case BuiltinSprite::BigDot:
            return Icon([](vec2 p) { return std::min(Circle(p, {0.18f, 0.14f}, 0.66f), Circle(p, {-0.64f, -0.62f}, 0.22f)); });
        case BuiltinSprite::Flame: return Icon(Flame);
        case BuiltinSprite::Crosshair:
            return Icon([](vec2 p) {
                // The strokes start at 0.24 from the centre and the dot ends at 0.12, so a gap
                // remains between them.
                return std::min({Ring(p, {0, 0}, 0.58f, 0.09f), Segment(p, {0, 0.32f}, {0, 0.92f}, 0.08f),
                                 Segment(p, {0, -0.32f}, {0, -0.92f}, 0.08f), Segment(p, {0.32f, 0}, {0.92f, 0}, 0.08f),
                                 Segment(p, {-0.32f, 0}, {-0.92f, 0}, 0.08f), Circle(p, {0, 0}, 0.12f)});
            });
        case BuiltinSprite::Bounce:
            return Icon([](vec2 p) {
                static const std::vector<vec2> head = {{0.38f, 0.5f}, {0.9f, 0.62f}, {0.66f, 0.12f}};
                // The path's last point lies inside the arrowhead, so the head hides the round end
                // of the stroke.
                return std::min(Polyline(p, {{-0.88f, 0.5f}, {-0.42f, -0.52f}, {0.08f, 0.3f}, {0.48f, -0.3f}, {0.74f, 0.42f}}, 0.1f),
                                Polygon(p, head));
            });
        case BuiltinSprite::Pierce:
            return Icon([](vec2 p) {
                // The gap is cut from the bar before the arrow is joined, so the arrow stays
                // whole. The gap reaches 0.2 from the axis and the shaft 0.1, which leaves about 6
                // clear pixels on each side.
                const float bar = std::max(Box(p, {-0.1f, 0}, {0.1f, 0.78f}, 0.05f), -Box(p, {-0.1f, 0}, {0.3f, 0.2f}, 0.0f));
                return std::min(bar, ArrowRight(p, -0.92f, 0.92f, 0.1f));
            });
        case BuiltinSprite::Burst: return Icon(Burst);
        case BuiltinSprite::Drop: return Icon([](vec2 p) { return Teardrop(p, {0, -0.28f}, 0.58f, 1.18f); });
        case BuiltinSprite::Bolt:
            return Icon([](vec2 p) {
                // A single concave outline, which the crossing test in Polygon handles without
                // splitting it.
                static const std::vector<vec2> bolt = {{0.2f, 0.95f},   {-0.56f, -0.08f}, {-0.06f, -0.08f},
                                                       {-0.24f, -0.95f}, {0.58f, 0.14f},  {0.06f, 0.14f}};
                return Polygon(p, bolt) - 0.02f;
            });
        case BuiltinSprite::Chevrons:
            return Icon([](vec2 p) {
                // The lower chevron is the upper one moved down by 0.62.
                return std::min(Polyline(p, {{-0.62f, 0.18f}, {0, 0.74f}, {0.62f, 0.18f}}, 0.14f),
                                Polyline(p, {{-0.62f, -0.44f}, {0, 0.12f}, {0.62f, -0.44f}}, 0.14f));
            });
        case BuiltinSprite::Far:
            return Icon([](vec2 p) {
                // The last dot ends at x = -0.05 and the shaft begins at 0.1, so the dots stay
                // apart from the arrow.
                return std::min({Dots(p, {{-0.84f, 0}, {-0.5f, 0}, {-0.16f, 0}}, 0.11f), ArrowRight(p, 0.1f, 0.94f, 0.1f)});
            });
        case BuiltinSprite::TwoBars:
            return Icon([](vec2 p) {
                return std::min(Box(p, {-0.36f, 0}, {0.18f, 0.72f}, 0.08f), Box(p, {0.36f, 0}, {0.18f, 0.72f}, 0.08f));
            });
        case BuiltinSprite::ThreeBars:
            return Icon([](vec2 p) {
                return std::min({Box(p, {-0.6f, 0}, {0.15f, 0.68f}, 0.07f), Box(p, {0, 0}, {0.15f, 0.68f}, 0.07f),
                                 Box(p, {0.6f, 0}, {0.15f, 0.68f}, 0.07f)});
            });
        case BuiltinSprite::FanTwo: return Icon([](vec2 p) { return Fan(p, {{-0.5f, 0.72f}, {0.5f, 0.72f}}); });
        case BuiltinSprite::FanThree:
            return Icon([](vec2 p) { return Fan(p, {{-0.66f, 0.6f}, {0, 0.84f}, {0.66f, 0.6f}}); });
        case BuiltinSprite::TwoDots: return Icon([](vec2 p) { return Dots(p, {{-0.46f, 0}, {0.46f, 0}}, 0.34f); });
        case BuiltinSprite::StackedDots: return Icon([](vec2 p) { return Dots(p, {{0, 0.46f}, {0, -0.46f}}, 0.34f); });
        case BuiltinSprite::DotSwarm:
            return Icon([](vec2 p) {
                return Dots(p, {{0, 0.58f}, {-0.56f, 0.04f}, {0.56f, 0.04f}, {-0.28f, -0.56f}, {0.28f, -0.56f}}, 0.24f);
            });
        case BuiltinSprite::Question:
            return Icon([](vec2 p) {
                // Nine points approximate the curve. The hook ends at y = -0.43 and the dot begins
                // at -0.49, a gap of nearly 4 pixels.
                const float hook = Polyline(p,
                                            {{-0.38f, 0.36f}, {-0.26f, 0.62f}, {0.0f, 0.72f}, {0.26f, 0.62f}, {0.38f, 0.38f},
                                             {0.26f, 0.14f}, {0.04f, 0.0f}, {0.0f, -0.14f}, {0.0f, -0.3f}},
                                            0.13f);
                return std::min(hook, Circle(p, {0.0f, -0.64f}, 0.15f));
            });
        case BuiltinSprite::Count: break;
    }
    // Reached for Count: one transparent pixel, the same 1 by 1 size that FrameOf gives for it.
    return Easel(1, 1).Finish();
}

}  // namespace engine
