#include "engine/text/AtlasBitmap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <thread>

namespace engine {

namespace {

// Below this a thread costs more than it saves.
constexpr std::size_t MinPicturesPerThread = 4;
constexpr std::size_t MaxPaintThreads = 8;

}  // namespace

AtlasBitmap::AtlasBitmap(int width, int height, int channels)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _channels(std::clamp(channels, 1, 4)) {}

const std::vector<std::uint8_t>& AtlasBitmap::pixels() const {
    Settle(true);
    return _pixels;
}

const std::vector<std::uint8_t>& AtlasBitmap::DrawnPixels() const {
    Settle(false);
    return _pixels;
}

void AtlasBitmap::Settle(bool all) const {
    if (_pixels.empty()) _pixels.assign(static_cast<std::size_t>(_width) * _height * _channels, 0);
    // Taken out of the queue before any is painted.
    std::vector<PendingPicture> pending;
    const auto kept = std::partition(_pending.begin(), _pending.end(), [all](const PendingPicture& p) { return !all && !p.drawn; });
    std::move(kept, _pending.end(), std::back_inserter(pending));
    _pending.erase(kept, _pending.end());
    // A picture nobody had drawn from is new to a renderer's copy too.
    if (std::any_of(pending.begin(), pending.end(), [](const PendingPicture& p) { return !p.drawn; })) ++_version;
    // The pictures lie apart, so they are painted side by side: the frame that first shows them
    // waits for them.
    std::atomic<std::size_t> next{0};
    auto paint = [&] {
        for (std::size_t i = next++; i < pending.size(); i = next++) {
            const PendingPicture& picture = pending[i];
            picture.paint(PixelAt(picture.region.x, picture.region.y), static_cast<std::size_t>(_width) * _channels);
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>({pending.size() / MinPicturesPerThread, std::thread::hardware_concurrency(), MaxPaintThreads});
    // Plain threads joined here: std::jthread is missing from older standard libraries (libc++ 13).
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(paint);
    paint();
    for (std::thread& thread : threads) thread.join();
}

bool AtlasBitmap::Contains(const AtlasRegion& region) const {
    return region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 &&
           region.x + region.width <= _width && region.y + region.height <= _height;
}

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
    Settle(true);  // a pending painter of an overlapping region must not paint over this later
    for (int row = 0; row < height; ++row) {
        std::memcpy(PixelAt(region.x, region.y + row), source + static_cast<std::size_t>(row) * sourceStride,
                    static_cast<std::size_t>(width) * _channels);
    }
    ++_version;
}

void AtlasBitmap::WriteLater(const AtlasRegion& region, Painter paint) {
    // A region that does not lie wholly inside would have the painter write past the pixels.
    if (!paint || !Contains(region)) return;
    _pending.push_back({region, std::move(paint)});
    ++_version;
}

void AtlasBitmap::MarkDrawn(const AtlasRegion& region) const {
    // By overlap, not equality: a sprite may sample only the inner part of its picture.
    for (PendingPicture& picture : _pending) {
        const AtlasRegion& r = picture.region;
        if (picture.drawn || region.x >= r.x + r.width || r.x >= region.x + region.width || region.y >= r.y + r.height ||
            r.y >= region.y + region.height) {
            continue;
        }
        picture.drawn = true;
        ++_version;
    }
}

glm::vec2 AtlasBitmap::UvMin(const AtlasRegion& region) const {
    MarkDrawn(region);
    return {static_cast<float>(region.x) / _width, static_cast<float>(region.y) / _height};
}

glm::vec2 AtlasBitmap::UvMax(const AtlasRegion& region) const {
    MarkDrawn(region);
    return {static_cast<float>(region.x + region.width) / _width, static_cast<float>(region.y + region.height) / _height};
}

}  // namespace engine
