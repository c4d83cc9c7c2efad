/*
 * Looks a sprite name up in the atlas and passes the region found to the world sprite, on Awake
 * for the authored name and on each later SetSpriteName call.
 */
#include "ui/WorldIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"

void WorldIcon::Describe(engine::TypeDescriptor<WorldIcon>& d) {
    d.Field("sprite", &WorldIcon::_spriteName);
    d.Field("size", &engine::WorldSprite::size);
    d.Field("color", &engine::WorldSprite::color);
    d.Field("billboard", &engine::WorldSprite::billboard);
}

void WorldIcon::SetSpriteName(const std::string& name) {
    _spriteName = name;
    const engine::Sprite* sprite = name.empty() ? nullptr : engine::SpriteAtlas::Instance().Find(name);
    if (!sprite && !name.empty()) engine::Log::Warning("\"{}\" shows no sprite called \"{}\"", gameObject().name(), name);
    if (sprite) {
        SetPicture(sprite->atlas, sprite->region);
    } else {
        // Clears the picture, so a failed lookup does not leave the previous sprite showing.
        SetPicture(nullptr, {});
    }
}
