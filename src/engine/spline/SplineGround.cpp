#include "engine/spline/SplineGround.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A row every two units: between rows a bend of some tens of units' radius strays from the
// straight stretch by a centimetre or two, which on a road level across moves only its edges;
// a change of slope is followed by stretches two units long.
constexpr float kRowsPerUnit = 0.5f;
// Keeps a typo in a path's length from asking for millions of rows.
constexpr std::size_t kMaxStretches = 65536;
// Two pieces laid end to end meet at one row; a point on the seam counts on both, so that no
// rounding lets a walker drop between them.
constexpr float kEndSlack = 1e-3f;

}  // namespace

SplineGround::SplineGround(SplinePath path) : _path(std::move(path)) {}

void SplineGround::Measure() const {
    _measured = true;
    const SplinePath& path = _path;
    const float length = path.CalculateLength();
    if (!(length > 0.0f)) return;
    const double wanted = std::ceil(static_cast<double>(length) * kRowsPerUnit);
    const std::size_t stretches =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::min(wanted, static_cast<double>(kMaxStretches))), 1,
                                kMaxStretches);
    _rows.reserve(stretches + 1);
    for (std::size_t row = 0; row <= stretches; ++row) {
        const float distance = length * static_cast<float>(row) / static_cast<float>(stretches);
        const SplineSample sample = path.Evaluate(path.DistanceToPercent(distance));
        _rows.push_back({sample.position, sample.forward, sample.right, sample.up, sample.size * 0.5f});
    }
}

// Across the ground only: a row's edge is taken as standing upright.
float SplineGround::Past(std::size_t index, const glm::vec3& point) const {
    const Row& row = _rows[index];
    return (point.x - row.position.x) * row.forward.x + (point.z - row.position.z) * row.forward.z;
}

bool SplineGround::PlaneAt(const glm::vec3& point, Plane& plane) const {
    if (!_measured) Measure();
    if (_rows.size() < 2) return false;
    // The stretch between rows i and i + 1 that the point lies across.
    const std::size_t last = _rows.size() - 2;
    std::size_t i = std::min(_hint, last);
    while (i < last && Past(i + 1, point) >= 0.0f) ++i;
    while (i > 0 && Past(i, point) < 0.0f) --i;
    const float past = Past(i, point);
    const float before = -Past(i + 1, point);
    if (past < -kEndSlack || before < -kEndSlack) return false;
    _hint = i;

    const float span = past + before;
    const float f = span > 0.0f ? std::clamp(past / span, 0.0f, 1.0f) : 0.0f;
    const Row& a = _rows[i];
    const Row& b = _rows[i + 1];
    const glm::vec3 centre = a.position + (b.position - a.position) * f;
    const glm::vec3 right = glm::normalize(a.right + (b.right - a.right) * f);
    // Where the upright line through the point crosses the strip, which may be banked.
    const float flatRight = right.x * right.x + right.z * right.z;
    if (!(flatRight > 1e-6f)) return false;
    const float across = ((point.x - centre.x) * right.x + (point.z - centre.z) * right.z) / flatRight;
    if (std::abs(across) > a.halfWidth + (b.halfWidth - a.halfWidth) * f) return false;
    plane.point = centre + right * across;
    plane.normal = glm::normalize(a.up + (b.up - a.up) * f);
    return true;
}

}  // namespace engine
