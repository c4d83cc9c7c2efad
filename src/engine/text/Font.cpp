/*
 * Turns a TrueType face into glyph metrics and signed distance fields packed in one single-channel
 * atlas, with a plain box standing in for each visible character when the face cannot be used.
 * Construction parses the face and fixes the line metrics; GetGlyph then bakes each codepoint on
 * its first request and caches the result. For a real face, baking settles only the layout numbers
 * and queues a painter on the atlas, so the costly field is computed when the atlas is read. Those
 * painters read the parsed face, which in turn reads the file bytes the font holds, so both must
 * stay in place while painters are pending.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Pixels per side; at one byte per pixel the atlas takes 1 MiB once its pixels are allocated.
constexpr int AtlasSize = 1024;

// Box glyphs of the fallback face, in fractions of an em.
constexpr float FallbackAscent = 0.76f;
constexpr float FallbackDescent = -0.24f;
constexpr float FallbackAdvance = 0.6f;
constexpr float FallbackBoxWidth = 0.45f;
constexpr float FallbackBoxHeight = 0.62f;

// These codepoints get an advance but take no room in the atlas.
bool IsBlank(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\t' || codepoint == 0x00A0 || codepoint == U'\n' || codepoint == U'\r';
}

// In one read of the file's size: a face is ~700 KB, which byte by byte through a stream
// iterator took milliseconds of every start.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    // Opening at the end makes tellg give the file's size, hence the seek back before reading.
    // Failures and empty files alike return an empty vector.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {};
    const std::streamoff size = file.tellg();
    if (size <= 0) return {};
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()), size)) return {};
    return data;
}

}  // namespace

struct Font::StbFontInfo {
    stbtt_fontinfo info;
};

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::vector<unsigned char> data = ReadFile(path);
    // Must be taken before data is moved from; it separates a file that gave no bytes from one
    // whose bytes stb refuses. Either way the caller gets a working font, not null.
    const bool readable = !data.empty();
    auto font = std::shared_ptr<Font>(new Font(path.filename().string(), std::move(data)));
    if (!readable) {
        Log::Error("Font file '{}' could not be read; text is drawn with plain box glyphs", path.string());
    } else if (font->IsFallback()) {
        Log::Error("Font file '{}' is not a usable TrueType font; text is drawn with plain box glyphs", path.string());
    }
    return font;
}

const std::filesystem::path& Font::DefaultPath(FontWeight weight) {
    static const std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static const std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return weight == FontWeight::Bold ? bold : regular;
}

Font& Font::Default(FontWeight weight) {
    static std::shared_ptr<Font> regular;
    static std::shared_ptr<Font> bold;
    // The static slot keeps the font alive, so the returned reference outlasts the call.
    std::shared_ptr<Font>& slot = weight == FontWeight::Bold ? bold : regular;
    if (!slot) slot = Load(DefaultPath(weight));
    return *slot;
}

Font::Font(std::string name, std::vector<unsigned char> data)
    : _name(std::move(name)), _data(std::move(data)), _atlas(AtlasSize, AtlasSize, 1) {
    if (!_data.empty()) {
        auto info = std::make_unique<StbFontInfo>();
        const int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
        // stb keeps a pointer to these bytes instead of copying them, so _data must not be
        // reassigned or resized while _fontInfo is in use.
        if (offset >= 0 && stbtt_InitFont(&info->info, _data.data(), offset)) _fontInfo = std::move(info);
    }
    if (_fontInfo) {
        // Converts font units to pixels with one em equal to BakeSize: in a face of 2048 units per
        // em, an advance of 1024 becomes half of BakeSize.
        _scale = stbtt_ScaleForMappingEmToPixels(&_fontInfo->info, BakeSize);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&_fontInfo->info, &ascent, &descent, &lineGap);
        _ascent = ascent * _scale;
        _descent = descent * _scale;
        _lineGap = lineGap * _scale;
    } else {
        _ascent = FallbackAscent * BakeSize;
        _descent = FallbackDescent * BakeSize;
    }

    // A solid patch for underlines; the reported region is its inner part so that filtering at
    // its border never blends with the empty texels around it.
    // It is painted with the glyphs, once a renderer reads the atlas: written now, it made the
    // whole atlas's pixels in every run, headless ones that draw nothing included.
    constexpr int solidSize = 8;
    if (auto patch = _atlas.Allocate(solidSize, solidSize)) {
        _atlas.WriteLater(*patch, [](std::uint8_t* topLeft, std::size_t rowStride) {
            for (std::size_t row = 0; row < solidSize; ++row) std::memset(topLeft + row * rowStride, 255, solidSize);
        });
        // In the fresh atlas the patch lands at (1, 1) with size 8, so the solid region is (3, 3)
        // with size 4.
        _solid = {patch->x + 2, patch->y + 2, solidSize - 4, solidSize - 4};
    }
}

Font::~Font() = default;

const Glyph& Font::GetGlyph(char32_t codepoint) {
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return it->second;
    // Baked before the insertion because the fallback may call GetGlyph again and insert the
    // shared box first. A glyph that found no room is cached too, so it is not tried again.
    Glyph glyph = _fontInfo ? BakeGlyph(codepoint) : BakeFallbackGlyph(codepoint);
    return _glyphs.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!_fontInfo) return 0;
    auto indexOf = [this](char32_t c) {
        auto it = _glyphs.find(c);
        // An unbaked character is looked up in the face, so asking for kerning never takes atlas
        // room.
        return it != _glyphs.end() ? it->second.index : stbtt_FindGlyphIndex(&_fontInfo->info, static_cast<int>(c));
    };
    return stbtt_GetGlyphKernAdvance(&_fontInfo->info, indexOf(left), indexOf(right)) * _scale;
}

Glyph Font::BakeGlyph(char32_t codepoint) {
    Glyph glyph;
    glyph.codepoint = codepoint;
    glyph.index = stbtt_FindGlyphIndex(&_fontInfo->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_fontInfo->info, glyph.index, &advance, &bearing);
    glyph.advance = advance * _scale;
    if (IsBlank(codepoint)) return glyph;

    // The distance field's box, as stb's baker sizes it: the outline's pixel box plus the
    // padding. Layout needs only this; the field itself is computed when the atlas is drawn.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_fontInfo->info, glyph.index, _scale, _scale, &x0, &y0, &x1, &y1);
    // A character without an outline keeps its advance and stays without a bitmap.
    if (x0 == x1 || y0 == y1) return glyph;
    const int width = x1 - x0 + 2 * SdfPadding;
    const int height = y1 - y0 + 2 * SdfPadding;
    glyph.offset = {static_cast<float>(x0 - SdfPadding), static_cast<float>(y0 - SdfPadding)};
    if (!PlaceBitmap(glyph, width, height)) return glyph;
    const stbtt_fontinfo* info = &_fontInfo->info;
    const float scale = _scale;
    const int index = glyph.index;
    // Captures plain values because the local glyph is gone by the time this runs.
    _atlas.WriteLater(glyph.region, [info, scale, index, width, height](std::uint8_t* topLeft, std::size_t rowStride) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(info, scale, index, SdfPadding, SdfEdgeValue, SdfValuePerPixel, &w, &h, &xoff, &yoff);
        if (!sdf) return;
        // stb reports its own field size; taking the smaller one keeps the copy inside the
        // reserved region, since neighbours may be painted at the same time.
        for (int row = 0; row < std::min(h, height); ++row) {
            std::copy_n(sdf + static_cast<std::size_t>(row) * w, std::min(w, width), topLeft + row * rowStride);
        }
        stbtt_FreeSDF(sdf, nullptr);
    });
    return glyph;
}

Glyph Font::BakeFallbackGlyph(char32_t codepoint) {
    Glyph glyph;
    glyph.codepoint = codepoint;
    glyph.advance = FallbackAdvance * BakeSize;
    if (IsBlank(codepoint)) return glyph;

    // Every visible character is the same box; bake it once and share its region.
    constexpr char32_t boxKey = 0xFFFD;
    // The box's own key skips this branch, which ends the recursion after one step.
    if (codepoint != boxKey) {
        Glyph shared = GetGlyph(boxKey);
        shared.codepoint = codepoint;
        return shared;
    }
    const float boxW = FallbackBoxWidth * BakeSize;
    const float boxH = FallbackBoxHeight * BakeSize;
    const int width = static_cast<int>(std::ceil(boxW)) + 2 * SdfPadding;
    const int height = static_cast<int>(std::ceil(boxH)) + 2 * SdfPadding;
    std::vector<unsigned char> sdf(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Signed distance to the box's border, positive inside.
            const float dx = std::min(x + 0.5f - SdfPadding, SdfPadding + boxW - (x + 0.5f));
            const float dy = std::min(y + 0.5f - SdfPadding, SdfPadding + boxH - (y + 0.5f));
            const float inside = std::min(dx, dy);
            // Past a corner both parts count: 3 pixels left of the box and 4 above it give dx -3,
            // dy -4 and a distance of -5.
            const float outside = std::hypot(std::min(dx, 0.0f), std::min(dy, 0.0f));
            const float distance = inside >= 0 ? inside : -outside;
            // The border maps to SdfEdgeValue, and the clamp keeps far pixels within a byte.
            sdf[static_cast<std::size_t>(y) * width + x] =
                static_cast<unsigned char>(std::clamp(SdfEdgeValue + distance * SdfValuePerPixel, 0.0f, 255.0f));
        }
    }
    // Centres the box in its advance, (0.6 - 0.45) / 2 = 0.075 em on each side, and stands it on
    // the baseline; the padding then shifts the bitmap's corner outwards.
    glyph.offset = {(glyph.advance - boxW) * 0.5f - SdfPadding, -boxH - SdfPadding};
    // Write copies at once, as sdf is local, and also settles whatever the atlas has pending.
    if (PlaceBitmap(glyph, width, height)) _atlas.Write(glyph.region, sdf.data(), width);
    return glyph;
}

// On failure the glyph's size and region stay untouched, and the warning is logged once per font.
bool Font::PlaceBitmap(Glyph& glyph, int width, int height) {
    auto region = _atlas.Allocate(width, height);
    if (!region) {
        if (!_atlasFullLogged) {
            Log::Warning("Glyph atlas of font '{}' is full; further characters are left blank", _name);
            _atlasFullLogged = true;
        }
        return false;
    }
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    glyph.region = *region;
    return true;
}

}  // namespace engine
