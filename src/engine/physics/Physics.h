#pragma once
// The active scene's physics world as plain static calls, the way gameplay code asks: without a
// world (no active scene, or a scene without physics) queries find nothing.

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = LayerMask::AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         std::uint32_t layerMask = LayerMask::AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** results, int capacity,
                                     std::uint32_t layerMask = LayerMask::AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The default gravity without a world.
    static glm::vec3 gravity();
};

}  // namespace engine
