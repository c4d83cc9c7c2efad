#include "engine/text/AtlasBitmap.h"

#include <algorithm>
#include <cstring>

namespace engine {

AtlasBitmap::AtlasBitmap(int width, int height, int channels)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _channels(std::clamp(channels, 1, 4)),
      _pixels(static_cast<std::size_t>(_width) * _height * _channels, 0) {}

std::optional<AtlasRegion> AtlasBitmap::Allocate(int width, int height, int padding) {
    if (width <= 0 || height <= 0) return AtlasRegion{};
    const int w = width + 2 * padding;
    const int h = height + 2 * padding;
    if (w > _width || h > _height) return std::nullopt;
    if (_shelfX + w > _width) {  // next shelf
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h > _height) return std::nullopt;
    AtlasRegion region{_shelfX + padding, _shelfY + padding, width, height};
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return region;
}

void AtlasBitmap::Write(const AtlasRegion& region, const std::uint8_t* source, int sourceStride) {
    const int width = std::min(region.width, _width - region.x);
    const int height = std::min(region.height, _height - region.y);
    if (!source || width <= 0 || height <= 0 || region.x < 0 || region.y < 0) return;
    for (int row = 0; row < height; ++row) {
        std::memcpy(PixelAt(region.x, region.y + row), source + static_cast<std::size_t>(row) * sourceStride,
                    static_cast<std::size_t>(width) * _channels);
    }
    Touch();
}

glm::vec2 AtlasBitmap::UvMin(const AtlasRegion& region) const {
    return {static_cast<float>(region.x) / _width, static_cast<float>(region.y) / _height};
}

glm::vec2 AtlasBitmap::UvMax(const AtlasRegion& region) const {
    return {static_cast<float>(region.x + region.width) / _width, static_cast<float>(region.y + region.height) / _height};
}

}  // namespace engine
