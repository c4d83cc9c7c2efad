#pragma once
// One place on a road piece as every road query answers it: where it is, which way the road
// runs there and how wide it is. Offsets across the road run from RoadMinOffset (the left
// edge) to RoadMaxOffset (the right edge); every road of the game uses −1 and +1.
//
// A default-made point is the "no road" answer: no piece, zero position, direction and width.
// `Road` is a plain pointer because points are answers of one frame; code that keeps a piece
// across frames keeps a Ref.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class RoadBase;

struct RoadPoint {
    RoadBase* Road = nullptr;
    // Distance along the piece from its start.
    float SplineDistance = 0.0f;
    // The piece's own curve parameter at the point, in [0, 1].
    double SplinePercent = 0.0;
    // World position, already moved sideways by the offset that was asked for.
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0.0f};
    // World up × Forward, normalised: to the right of a runner facing Forward.
    glm::vec3 Right{0.0f};
    // Looks along Forward with world up as up; no rotation where Forward is zero.
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float RoadWidth = 0.0f;
    float RoadMinOffset = 0.0f;
    float RoadMaxOffset = 0.0f;

    RoadPoint() = default;
    // Derives Right and Rotation from `forward`.
    RoadPoint(RoadBase* road, float splineDistance, double splinePercent, const glm::vec3& position,
              const glm::vec3& forward, float roadWidth, float roadMinOffset, float roadMaxOffset);

    glm::vec3 GetLeftEdgePosition() const { return Position - Right * (RoadWidth * 0.5f); }
    glm::vec3 GetRightEdgePosition() const { return Position + Right * (RoadWidth * 0.5f); }

    // `offset` limited so that something `objectWidth` wide centred there stays between the
    // edges: [RoadMinOffset + h, RoadMaxOffset − h] with h = objectWidth / RoadWidth (half the
    // width in offset units). Something as wide as the road or wider, or a point without width,
    // gets the middle of the offset range.
    float ClampOffsetForWidth(float offset, float objectWidth) const;
};
