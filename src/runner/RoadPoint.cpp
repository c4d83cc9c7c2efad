#include "runner/RoadPoint.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

RoadPoint::RoadPoint(RoadBase* road, float splineDistance, double splinePercent, const glm::vec3& position,
                     const glm::vec3& forward, float roadWidth, float roadMinOffset, float roadMaxOffset)
    : Road(road),
      SplineDistance(splineDistance),
      SplinePercent(splinePercent),
      Position(position),
      Forward(forward),
      RoadWidth(roadWidth),
      RoadMinOffset(roadMinOffset),
      RoadMaxOffset(roadMaxOffset) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) return;
    const glm::vec3 f = forward / length;
    const float flat = std::sqrt(f.x * f.x + f.z * f.z);
    if (!(flat > 1e-6f)) {
        // Straight up or down: world up gives no right; let the general look rotation choose.
        Rotation = engine::Transform::LookRotation(f, WorldUp);
        Right = Rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        return;
    }
    // Up × forward, normalised: a road climbing steeply has a shorter cross product, yet its
    // edges still lie a half width away.
    Right = glm::vec3(f.z, 0.0f, -f.x) / flat;
    // Looking along f with world up is a turn about up (yaw) after a tilt about the right axis
    // (pitch); each half-angle quaternion comes from its cosine and sine without trigonometry.
    // Every road query builds a point, so this stays cheaper than the general look rotation.
    const float cosYaw = f.z / flat;
    const float sinYaw = f.x / flat;
    glm::vec2 yaw(1.0f + cosYaw, sinYaw);  // (w, y), unnormalised
    if (yaw.x < 1e-6f) yaw = glm::vec2(0.0f, 1.0f);  // facing straight back along −z
    yaw = glm::normalize(yaw);
    const glm::vec2 pitch = glm::normalize(glm::vec2(1.0f + flat, -f.y));  // (w, x)
    Rotation = glm::quat(yaw.x * pitch.x, yaw.x * pitch.y, yaw.y * pitch.x, -yaw.y * pitch.y);
}

float RoadPoint::ClampOffsetForWidth(float offset, float objectWidth) const {
    const float middle = (RoadMinOffset + RoadMaxOffset) * 0.5f;
    if (!(RoadWidth > 0.0f)) return middle;
    const float low = RoadMinOffset + objectWidth / RoadWidth;
    const float high = RoadMaxOffset - objectWidth / RoadWidth;
    if (low > high) return middle;
    return std::clamp(offset, low, high);
}
