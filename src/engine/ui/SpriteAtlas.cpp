/*
 * Reserves room in one shared bitmap for each built-in sprite and answers lookups by name, id or
 * text tag index. The constructor takes sizes and borders from SpritePainter::FrameOf and queues a
 * callback that paints the picture later, so layout needs no pixels. Sprites point into the atlas
 * object's own bitmap, which ties them to the single instance that Instance() creates on its first
 * call.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 1024;

// Text sprite tags in index order.
constexpr BuiltinSprite TextSprites[] = {
    BuiltinSprite::Currency, BuiltinSprite::Star, BuiltinSprite::Lock, BuiltinSprite::Check,
    BuiltinSprite::Cross, BuiltinSprite::Play, BuiltinSprite::Gear, BuiltinSprite::Arrow,
};

}  // namespace

SpriteAtlas& SpriteAtlas::Instance() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : _bitmap(AtlasWidth, AtlasHeight, 4) {
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        const auto id = static_cast<BuiltinSprite>(i);
        const SpritePainter::Frame frame = SpritePainter::FrameOf(id);
        Sprite& sprite = _sprites[i];
        sprite.name = SpritePainter::Name(id);
        sprite.atlas = &_bitmap;
        sprite.border = frame.border;
        // The region is reserved from the frame alone, so FrameOf must give the size that Paint
        // later produces.
        auto region = _bitmap.Allocate(frame.width, frame.height, 2);
        if (!region) {
            Log::Error("Sprite atlas is too small for '{}'", sprite.name);
            continue;
        }
        // The callback runs after this loop has moved on, so it captures id and frame by value.
        // The row and byte counts take the smaller of picture and frame, which keeps the copy
        // inside the reserved region.
        _bitmap.WriteLater(*region, [id, frame](std::uint8_t* topLeft, std::size_t rowStride) {
            const SpritePainter::Picture picture = SpritePainter::Paint(id);
            const auto rowBytes = static_cast<std::size_t>(std::min(picture.width, frame.width)) * 4;
            for (int row = 0; row < std::min(picture.height, frame.height); ++row) {
                std::copy_n(&picture.rgba[static_cast<std::size_t>(row) * picture.width * 4], rowBytes, topLeft + row * rowStride);
            }
        });
        sprite.region = *region;
        if (id == BuiltinSprite::White) {
            // Sample only the middle of the square so filtering never reaches the empty border.
            sprite.region = {region->x + region->width / 4, region->y + region->height / 4, region->width / 2,
                             region->height / 2};
        }
    }
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    for (const Sprite& sprite : _sprites) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

bool SpriteAtlas::ResolveName(std::string_view name, const Sprite*& sprite) {
    const Sprite* found = name.empty() ? nullptr : Instance().Find(name);
    if (!name.empty() && !found) return false;
    sprite = found;
    return true;
}

std::string SpriteAtlas::NameOf(const Sprite* sprite) { return sprite ? sprite->name : std::string(); }

// Index 3 gives the check sprite; -1 and 8 both give null.
const Sprite* SpriteAtlas::TextSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(std::size(TextSprites))) return nullptr;
    return &Get(TextSprites[index]);
}

}  // namespace engine
