/*
 * Copies vectors and quaternions between glm and Bullet component by component, changing neither
 * axes nor scale.
 */
#include "engine/physics/BulletConvert.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// glm's constructor takes w first where Bullet's takes it last: the identity is (1, 0, 0, 0) here
// but (0, 0, 0, 1) there.
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
