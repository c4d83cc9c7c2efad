#pragma once
// One font face loaded from a TrueType file, with its glyph metrics and a single-channel glyph
// atlas that renderers upload (screen UI and world text alike). Glyphs are stored as signed
// distance fields baked at `BakeSize` pixels: a texel holds 255 deep inside a stroke, 0 far
// outside and `SdfEdgeValue` on the outline, falling by `SdfValuePerPixel` per baked pixel, so
// one bitmap draws crisp text at any size and outlines by lowering the threshold.
//
// A character is measured and given its place in the atlas the first time it is asked for; its
// distance field is computed only when the atlas's pixels are read, so text that is laid out
// but never drawn (headless) costs no baking, and a first frame bakes just what it shows. A font file that cannot be read logs an error and yields a fallback face whose
// glyphs are plain boxes with sensible metrics: the game still lays out and shows something.
// Headless runs use the same metrics, so text measures identically with and without a window.

#include "engine/text/AtlasBitmap.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Metrics of one character at `BakeSize`; layout scales them by fontSize / BakeSize.
struct Glyph {
    char32_t codepoint = 0;
    int index = 0;           // glyph index in the face, 0 when the face lacks it
    float advance = 0;       // pen advance in baked pixels
    glm::vec2 offset{0, 0};  // bitmap's top-left corner from the pen on the baseline, y down
    glm::vec2 size{0, 0};    // bitmap size in pixels (0 for blanks)
    AtlasRegion region;      // where the bitmap sits in the atlas (empty when size is 0)
};

enum class FontWeight { Regular, Bold };

class Font {
public:
    static constexpr float BakeSize = 48.0f;
    static constexpr int SdfPadding = 6;
    static constexpr int SdfEdgeValue = 128;
    static constexpr float SdfValuePerPixel = 128.0f / SdfPadding;

    // Never null: on a missing or unreadable file the result is the fallback face.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    // The game's two faces (DejaVu Sans and DejaVu Sans Bold), loaded once on first use.
    static Font& Default(FontWeight weight = FontWeight::Regular);
    static const std::filesystem::path& DefaultPath(FontWeight weight);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }
    bool IsFallback() const { return _fontInfo == nullptr; }

    // Vertical metrics at `fontSize` pixels per em: ascent above the baseline (positive),
    // descent below it (negative), and the distance between baselines of two lines.
    float Ascent(float fontSize) const { return _ascent * fontSize / BakeSize; }
    float Descent(float fontSize) const { return _descent * fontSize / BakeSize; }
    float LineHeight(float fontSize) const { return (_ascent - _descent + _lineGap) * fontSize / BakeSize; }

    // Measured and placed on first use; an atlas that is full gives a glyph without a bitmap
    // (logged once).
    const Glyph& GetGlyph(char32_t codepoint);
    // Extra advance between two characters at BakeSize (negative pulls them together).
    float Kerning(char32_t left, char32_t right) const;

    const AtlasBitmap& atlas() const { return _atlas; }
    // A fully inside patch of the atlas, for underlines and other solid bars drawn with text.
    const AtlasRegion& SolidRegion() const { return _solid; }

private:
    struct StbFontInfo;
    // Empty or unreadable data gives the fallback face.
    Font(std::string name, std::vector<unsigned char> data);

    Glyph BakeGlyph(char32_t codepoint);
    Glyph BakeFallbackGlyph(char32_t codepoint);
    // Reserves the glyph's atlas region; false when the atlas is full.
    bool PlaceBitmap(Glyph& glyph, int width, int height);

    std::string _name;
    std::vector<unsigned char> _data;  // stb reads the file's bytes in place
    std::unique_ptr<StbFontInfo> _fontInfo;
    float _scale = 1;                  // font units to baked pixels
    float _ascent = 0;
    float _descent = 0;
    float _lineGap = 0;
    AtlasBitmap _atlas;
    AtlasRegion _solid;
    std::unordered_map<char32_t, Glyph> _glyphs;
    bool _atlasFullLogged = false;
};

}  // namespace engine
