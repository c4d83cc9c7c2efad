/*
 * Puts the sprite on its scene's draw list when enabled and takes it off when disabled.
 */
#include "engine/render/WorldSprite.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void WorldSprite::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void WorldSprite::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
