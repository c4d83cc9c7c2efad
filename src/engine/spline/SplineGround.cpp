#include "engine/spline/SplineGround.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rows every half unit follow the bends of our roads to within a millimetre or two.
constexpr float kRowsPerUnit = 2.0f;
// Keeps a typo in a path's length from asking for millions of rows.
constexpr std::size_t kMaxStretches = 65536;
// Two pieces laid end to end meet at one row; a point on the seam counts on both, so that no
// rounding lets a walker drop between them.
constexpr float kEndSlack = 1e-3f;

}  // namespace

SplineGround::SplineGround(const SplinePath& path) {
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

float SplineGround::Past(std::size_t index, const glm::vec3& point) const {
    const Row& row = _rows[index];
    return glm::dot(point - row.position, row.forward);
}

bool SplineGround::PlaneAt(const glm::vec3& point, Plane& plane) const {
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
    const float across = glm::dot(point - centre, right);
    if (std::abs(across) > a.halfWidth + (b.halfWidth - a.halfWidth) * f) return false;
    plane.point = centre + right * across;
    plane.normal = glm::normalize(a.up + (b.up - a.up) * f);
    return true;
}

}  // namespace engine
