/*
 * Keeps the light listed in its scene's RenderRegistry from enabling until disabling.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void Light::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
