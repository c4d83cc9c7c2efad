#pragma once
// A smooth open path through a list of control points: the road pieces, the conveyor belt and
// anything else that follows a curve stands on it.
//
// The curve is a centripetal Catmull-Rom spline. It passes through every point, never loops or
// overshoots between points that lie on a line (so a straight road stays exactly straight and
// exactly as long as its points say), and a two-point path is a straight segment.
//
// Places on the path are named two ways. The percent is the curve parameter in [0, 1]: each
// span between neighbouring points covers an equal share of it, so it does not grow evenly with
// distance. The distance is world units along the curve from the first point. Rebuild() measures
// the curve into an arc-length table, so converting between the two is a binary search and no
// query allocates; this is what lets every moving object ask for road points each frame.
//
// Editing the points does not reshape the path by itself: queries keep answering for the shape
// of the last Rebuild(), so several points can be moved and the path measured once.

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SplinePath {
public:
    enum class Direction { Forward, Backward };

    SplinePath() = default;
    // Takes the points and rebuilds at once.
    explicit SplinePath(std::vector<SplinePoint> points);

    const std::vector<SplinePoint>& GetPoints() const { return _points; }
    std::size_t PointCount() const { return _points.size(); }
    void SetPoints(std::vector<SplinePoint> points);
    // An index past the end is refused with a warning.
    void SetPoint(std::size_t index, const SplinePoint& point);
    // True when the points changed since the last Rebuild().
    bool IsDirty() const { return _dirty; }

    // Fits the curve to the current points and measures it. Non-finite values in a point are
    // replaced (with a warning) so that bad content gives a usable path instead of NaNs.
    void Rebuild();
    // Names the shape of the last Rebuild(): a new value at every rebuild, never another path's,
    // so that whoever keeps answers of a path can tell whether they still hold.
    std::uint64_t shapeId() const { return _shapeId; }

    // The sample at `percent`, clamped to [0, 1]. An empty path answers at the origin with size 0.
    SplineSample Evaluate(double percent) const;
    // The percent reached after moving `distance` world units from `fromPercent` in `direction`;
    // a negative distance moves the other way. Stops at the ends (the result is in [0, 1]).
    double Travel(double fromPercent, float distance, Direction direction = Direction::Forward) const;
    // World length of the stretch between two percents, whichever order they come in.
    float CalculateLength(double fromPercent = 0.0, double toPercent = 1.0) const;
    // The sample on the path nearest to `point`.
    SplineSample Project(const glm::vec3& point) const;

    // Distance from the first point to `percent` (clamped to [0, 1]).
    float PercentToDistance(double percent) const;
    // The percent at `distance` from the first point (clamped to the path's length).
    double DistanceToPercent(float distance) const;

private:
    // One span between neighbouring points as a cubic in its local parameter u in [0, 1]:
    // position(u) = ((a u + b) u + c) u + d.
    struct Span {
        glm::vec3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};
        float size0 = 0.0f, size1 = 0.0f;
        glm::vec3 normal0{0.0f, 1.0f, 0.0f}, normal1{0.0f, 1.0f, 0.0f};
        // Used where the curve has no direction of its own (points stacked on each other).
        glm::vec3 fallbackForward{0.0f, 0.0f, 1.0f};
    };

    void FitSpans(const std::vector<SplinePoint>& points);
    void AssignFallbackForwards();
    void MeasureSpans();
    // Splits a percent into a span index and the local parameter on it.
    std::size_t Locate(double percent, float& u) const;
    // Moves u towards the nearest point to `target` on span `index`, within [lo, hi].
    float RefineProjection(std::size_t index, float u, float lo, float hi, const glm::vec3& target) const;

    std::vector<SplinePoint> _points;
    bool _dirty = false;
    // Every path not yet rebuilt has the same still shape.
    std::uint64_t _shapeId = 0;
    // Never empty once built: a path of zero or one point still has one (still) span.
    std::vector<Span> _spans{Span{}};
    // Distance from the start at every table step; each span is cut into kStepsPerSpan steps.
    static constexpr std::size_t kStepsPerSpan = 32;
    std::vector<float> _distances = std::vector<float>(kStepsPerSpan + 1, 0.0f);
    // The curve's position at every table step: the polyline Project() searches first.
    std::vector<glm::vec3> _stepPositions = std::vector<glm::vec3>(kStepsPerSpan + 1, glm::vec3{0.0f});
};

}  // namespace engine
