/*
 * Keeps the shadow listed in its scene's RenderRegistry for as long as it is enabled.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void BlobShadow::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void BlobShadow::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
