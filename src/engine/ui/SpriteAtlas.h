#pragma once
// The one RGBA atlas of built-in sprites, laid out on first use and kept for the whole run, so
// sprite pointers stay valid forever. The pictures are painted only when the atlas's pixels are
// first read, by a renderer: a headless run never paints them. Content names sprites by their lower-case names
// ("currency", "rounded_rect"); text labels name them by index in <sprite=N> tags:
//   0 currency, 1 star, 2 lock, 3 check, 4 cross, 5 play, 6 gear, 7 arrow.

#include "engine/text/AtlasBitmap.h"
#include "engine/ui/BuiltinSprite.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

class SpriteAtlas {
public:
    static SpriteAtlas& Instance();

    const Sprite& Get(BuiltinSprite sprite) const { return _sprites[static_cast<std::size_t>(sprite)]; }
    // None for an unknown name.
    const Sprite* Find(std::string_view name) const;
    // None for an index without a sprite.
    const Sprite* TextSprite(int index) const;

    // Authored sprite fields hold a name, "" for none: `sprite` becomes the named one; false,
    // leaving it alone, for a name the atlas does not have.
    static bool ResolveName(std::string_view name, const Sprite*& sprite);
    // "" for none.
    static std::string NameOf(const Sprite* sprite);
    const AtlasBitmap& bitmap() const { return _bitmap; }

private:
    SpriteAtlas();

    AtlasBitmap _bitmap;
    std::array<Sprite, static_cast<std::size_t>(BuiltinSprite::Count)> _sprites;
};

}  // namespace engine
