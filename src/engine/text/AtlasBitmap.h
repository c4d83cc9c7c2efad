#pragma once
// A CPU texture that small images are packed into: glyphs of a font (one channel) or the UI's
// built-in sprites (four channels, RGBA). Renderers upload it and upload it again whenever
// `version()` changes; nothing here knows about GPUs. Packing is shelf by shelf, which suits
// glyphs and icons of similar heights and never moves what is already placed.
//
// Pictures may be placed now and painted later: WriteLater keeps the painter, and the pixels
// themselves are only allocated when first read. A renderer reads DrawnPixels, which paints
// just the pictures something has asked the texture coordinates of, which it does only to draw
// them; so a run that draws nothing (headless) never paints, and a first frame paints only
// what it shows. pixels() paints everything, for whoever wants the whole picture.

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// A placed image, in whole pixels from the bitmap's top-left corner.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class AtlasBitmap {
public:
    AtlasBitmap(int width, int height, int channels);

    int width() const { return _width; }
    int height() const { return _height; }
    int channels() const { return _channels; }
    // Row-major from the top row, `channels` bytes per pixel; paints what is still pending.
    const std::vector<std::uint8_t>& pixels() const;
    // The same, with only the pending pictures painted whose texture coordinates were asked
    // for; the others may still be blank.
    const std::vector<std::uint8_t>& DrawnPixels() const;
    // Changes whenever the drawn pixels change, including when a pending picture is first
    // drawn from.
    std::uint64_t version() const { return _version; }

    // Reserves a free rectangle with `padding` empty pixels kept around it; nothing when full.
    std::optional<AtlasRegion> Allocate(int width, int height, int padding = 1);
    // Copies `width` × `height` pixels of this bitmap's channel count into the region (clipped).
    void Write(const AtlasRegion& region, const std::uint8_t* source, int sourceStride);
    // Fills `region` later (see above): `paint` gets the region's top-left pixel and the
    // distance in bytes between its rows, and writes region.width × region.height pixels.
    // Painters may run at the same time on different threads: each writes its own region only
    // and reads nothing that changes.
    using Painter = std::function<void(std::uint8_t* topLeft, std::size_t rowStride)>;
    void WriteLater(const AtlasRegion& region, Painter paint);

    // Texture coordinates of a region: u right, v down (v = 0 is the top row). Asking marks a
    // pending picture in the region as drawn.
    glm::vec2 UvMin(const AtlasRegion& region) const;
    glm::vec2 UvMax(const AtlasRegion& region) const;

private:
    struct PendingPicture {
        AtlasRegion region;
        Painter paint;
        bool drawn = false;
    };

    // Allocates the pixels and runs the pending painters, all of them or just the drawn ones.
    void Settle(bool all) const;
    void MarkDrawn(const AtlasRegion& region) const;
    std::uint8_t* PixelAt(int x, int y) const {
        return &_pixels[(static_cast<std::size_t>(y) * _width + x) * _channels];
    }
    bool Contains(const AtlasRegion& region) const;

    int _width;
    int _height;
    int _channels;
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::vector<PendingPicture> _pending;
    mutable std::uint64_t _version = 1;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};

}  // namespace engine
