/*
 * Finds the scene's registry, and adds one when the lookup comes back empty.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Scene.h"

namespace engine {

RenderRegistry& RenderRegistry::Of(Scene& scene) {
    if (auto* registry = scene.GetSystem<RenderRegistry>()) return *registry;
    return scene.AddSystem<RenderRegistry>();
}

}  // namespace engine
