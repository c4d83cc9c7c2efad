#pragma once
// Conversions between our glm types and Bullet's. Only the physics sources call these, after
// including Bullet themselves; this header only names the Bullet types so that it stays free of
// Bullet's headers.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btQuaternion;
class btTransform;
class btVector3;

namespace engine {

btVector3 ToBullet(const glm::vec3& v);
btQuaternion ToBullet(const glm::quat& q);
btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);

}  // namespace engine
