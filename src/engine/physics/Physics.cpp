/*
 * Forwards each static call to the active scene's world, looked up afresh every time so that no
 * pointer is kept here across a scene change.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = PhysicsWorld::Active();
    // Without a world the && stops before the query, so `hit` keeps whatever the caller had in it.
    return world && world->Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = PhysicsWorld::Active();
    return world && world->Linecast(start, end, hit, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** results, int capacity,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = PhysicsWorld::Active();
    // With a count of 0 for no world, callers can loop up to the result without testing for one.
    return world ? world->OverlapSphereNonAlloc(center, radius, results, capacity, layerMask, triggers) : 0;
}

glm::vec3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Active();
    return world ? world->gravity() : PhysicsWorld::DefaultGravity;
}

}  // namespace engine
