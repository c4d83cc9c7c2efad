#include "engine/spline/SplinePath.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kTiny = 1e-12f;
// Keeps the knot spacing of two points on top of each other from dividing by zero.
constexpr float kMinKnotInterval = 1e-4f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

double ClampPercent(double percent) {
    // Written so that NaN lands on 0 rather than travelling on.
    if (!(percent > 0.0)) return 0.0;
    return percent < 1.0 ? percent : 1.0;
}

// A copy of `point` that is safe to fit a curve to; bad content is named once per rebuild.
SplinePoint Sanitized(const SplinePoint& point, std::size_t index, const glm::vec3& previousPosition) {
    SplinePoint safe = point;
    if (!IsFinite(safe.position)) {
        Log::Warning("spline point {} has a non-finite position; it is placed on the point before it", index);
        safe.position = previousPosition;
    }
    if (!std::isfinite(safe.size) || safe.size < 0.0f) {
        Log::Warning("spline point {} has an invalid size {}; using 0", index, safe.size);
        safe.size = 0.0f;
    }
    if (!IsFinite(safe.normal)) {
        Log::Warning("spline point {} has a non-finite normal; using world up", index);
        safe.normal = kWorldUp;
    }
    return safe;
}

float KnotInterval(const glm::vec3& from, const glm::vec3& to) {
    // Centripetal parameterisation: the knot spacing is the square root of the chord length.
    return std::max(std::sqrt(glm::length(to - from)), kMinKnotInterval);
}

}  // namespace

SplinePath::SplinePath(std::vector<SplinePoint> points) {
    SetPoints(std::move(points));
    Rebuild();
}

void SplinePath::SetPoints(std::vector<SplinePoint> points) {
    _points = std::move(points);
    _dirty = true;
}

void SplinePath::SetPoint(std::size_t index, const SplinePoint& point) {
    if (index >= _points.size()) {
        Log::Warning("spline point {} is out of range: the path has {} points", index, _points.size());
        return;
    }
    _points[index] = point;
    _dirty = true;
}

void SplinePath::Rebuild() {
    if (_points.empty()) {
        Log::Warning("spline path has no points; it stays at the origin");
    }
    FitSpans(_points);
    AssignFallbackForwards();
    MeasureSpans();
    _dirty = false;
    static std::atomic<std::uint64_t> shapes{0};
    _shapeId = ++shapes;
}

void SplinePath::FitSpans(const std::vector<SplinePoint>& rawPoints) {
    _spans.clear();
    const std::size_t n = rawPoints.size();
    if (n == 0) {
        _spans.push_back(Span{});
        return;
    }

    // The sanitised copy lives only for this fit; the authored points stay as they were given.
    std::vector<SplinePoint> points;
    points.reserve(n);
    glm::vec3 previous{0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back(Sanitized(rawPoints[i], i, previous));
        previous = points.back().position;
    }

    if (n == 1) {
        Span still;
        still.d = points[0].position;
        still.size0 = still.size1 = points[0].size;
        still.normal0 = still.normal1 = points[0].normal;
        _spans.push_back(still);
        return;
    }

    // Mirrored phantom points past both ends make the path leave its first point and reach its
    // last one heading straight at the neighbour, which is what keeps two points a line.
    auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
        const auto last = static_cast<std::ptrdiff_t>(n) - 1;
        if (i < 0) return 2.0f * points[0].position - points[1].position;
        if (i > last) return 2.0f * points[n - 1].position - points[n - 2].position;
        return points[static_cast<std::size_t>(i)].position;
    };

    for (std::size_t s = 0; s + 1 < n; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float t01 = KnotInterval(p0, p1), t12 = KnotInterval(p1, p2), t23 = KnotInterval(p2, p3);

        // Catmull-Rom tangents for uneven knots, rescaled to the span's own 0..1 parameter.
        const glm::vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
        const glm::vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;

        Span span;
        span.a = 2.0f * p1 + m1 - 2.0f * p2 + m2;
        span.b = -3.0f * p1 - 2.0f * m1 + 3.0f * p2 - m2;
        span.c = m1;
        span.d = p1;
        span.size0 = points[s].size;
        span.size1 = points[s + 1].size;
        span.normal0 = points[s].normal;
        span.normal1 = points[s + 1].normal;
        _spans.push_back(span);
    }
}

void SplinePath::AssignFallbackForwards() {
    // Each span's chord where it has one; stacked points borrow the direction of the span
    // before them, or of the first real span when they open the path.
    bool foundDirection = false;
    glm::vec3 carried = kWorldForward;
    for (std::size_t i = 0; i < _spans.size(); ++i) {
        const Span& span = _spans[i];
        const glm::vec3 chord = span.a + span.b + span.c;
        if (glm::dot(chord, chord) > kTiny) {
            carried = glm::normalize(chord);
            if (!foundDirection) {
                for (std::size_t j = 0; j < i; ++j) _spans[j].fallbackForward = carried;
                foundDirection = true;
            }
        }
        _spans[i].fallbackForward = carried;
    }
}

void SplinePath::MeasureSpans() {
    // Three-point Gauss-Legendre per table step: exact on straight spans, far below a
    // millimetre per step on the bends a road has.
    static constexpr float kNode = 0.7745966692f;
    static constexpr float kEdgeWeight = 5.0f / 9.0f, kMidWeight = 8.0f / 9.0f;

    const std::size_t steps = _spans.size() * kStepsPerSpan;
    _distances.assign(steps + 1, 0.0f);
    _stepPositions.assign(steps + 1, _spans.front().d);
    float total = 0.0f;
    std::size_t step = 0;
    for (const Span& span : _spans) {
        auto speed = [&](float u) { return glm::length((3.0f * span.a * u + 2.0f * span.b) * u + span.c); };
        for (std::size_t k = 0; k < kStepsPerSpan; ++k) {
            const float half = 0.5f / kStepsPerSpan;
            const float mid = (static_cast<float>(k) + 0.5f) / kStepsPerSpan;
            total += half * (kEdgeWeight * speed(mid - half * kNode) + kMidWeight * speed(mid) +
                             kEdgeWeight * speed(mid + half * kNode));
            const float end = static_cast<float>(k + 1) / kStepsPerSpan;
            _distances[++step] = total;
            _stepPositions[step] = ((span.a * end + span.b) * end + span.c) * end + span.d;
        }
    }
}

std::size_t SplinePath::Locate(double percent, float& u) const {
    const double x = percent * static_cast<double>(_spans.size());
    const std::size_t index = std::min(static_cast<std::size_t>(x), _spans.size() - 1);
    u = static_cast<float>(x - static_cast<double>(index));
    return index;
}

SplineSample SplinePath::Evaluate(double percent) const {
    SplineSample sample;
    sample.percent = ClampPercent(percent);
    float u = 0.0f;
    const Span& span = _spans[Locate(sample.percent, u)];

    sample.position = ((span.a * u + span.b) * u + span.c) * u + span.d;
    const glm::vec3 velocity = (3.0f * span.a * u + 2.0f * span.b) * u + span.c;
    const float speedSquared = glm::dot(velocity, velocity);
    sample.forward = speedSquared > kTiny ? velocity / std::sqrt(speedSquared) : span.fallbackForward;

    // The blended normal decides the roll; world up and then world forward stand in when it is
    // missing or points along the path (a vertical climb).
    const glm::vec3 hints[] = {glm::mix(span.normal0, span.normal1, u), kWorldUp, kWorldForward};
    for (const glm::vec3& hint : hints) {
        const glm::vec3 right = glm::cross(hint, sample.forward);
        const float rightSquared = glm::dot(right, right);
        if (rightSquared > kTiny) {
            sample.right = right / std::sqrt(rightSquared);
            break;
        }
    }
    sample.up = glm::cross(sample.forward, sample.right);
    sample.size = span.size0 + (span.size1 - span.size0) * u;
    return sample;
}

float SplinePath::PercentToDistance(double percent) const {
    const std::size_t steps = _distances.size() - 1;
    const double x = ClampPercent(percent) * static_cast<double>(steps);
    const std::size_t k = std::min(static_cast<std::size_t>(x), steps - 1);
    const float f = static_cast<float>(x - static_cast<double>(k));
    return _distances[k] + (_distances[k + 1] - _distances[k]) * f;
}

double SplinePath::DistanceToPercent(float distance) const {
    const float length = _distances.back();
    if (!(distance > 0.0f) || length <= 0.0f) return 0.0;
    if (distance >= length) return 1.0;
    // distance lies in (0, length), so the bound lands strictly inside the table.
    const auto above = std::upper_bound(_distances.begin(), _distances.end(), distance);
    const auto k = static_cast<std::size_t>(above - _distances.begin()) - 1;
    const float f = (distance - _distances[k]) / (_distances[k + 1] - _distances[k]);
    return (static_cast<double>(k) + f) / static_cast<double>(_distances.size() - 1);
}

double SplinePath::Travel(double fromPercent, float distance, Direction direction) const {
    const float signedDistance = direction == Direction::Forward ? distance : -distance;
    return DistanceToPercent(PercentToDistance(fromPercent) + signedDistance);
}

float SplinePath::CalculateLength(double fromPercent, double toPercent) const {
    return std::abs(PercentToDistance(toPercent) - PercentToDistance(fromPercent));
}

SplineSample SplinePath::Project(const glm::vec3& point) const {
    // Coarse pass over the table's polyline, then a few Newton steps on the curve itself.
    const std::size_t steps = _stepPositions.size() - 1;
    double bestPercent = 0.0;
    float bestDistanceSquared = glm::dot(point - _stepPositions[0], point - _stepPositions[0]);
    for (std::size_t j = 0; j < steps; ++j) {
        const glm::vec3 from = _stepPositions[j];
        const glm::vec3 chord = _stepPositions[j + 1] - from;
        const float chordSquared = glm::dot(chord, chord);
        const float f = chordSquared > kTiny ? std::clamp(glm::dot(point - from, chord) / chordSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = point - (from + chord * f);
        const float distanceSquared = glm::dot(offset, offset);
        if (distanceSquared < bestDistanceSquared) {
            bestDistanceSquared = distanceSquared;
            bestPercent = (static_cast<double>(j) + f) / static_cast<double>(steps);
        }
    }

    float u = 0.0f;
    const std::size_t index = Locate(bestPercent, u);
    const float window = 1.0f / kStepsPerSpan;
    u = RefineProjection(index, u, std::max(u - window, 0.0f), std::min(u + window, 1.0f), point);
    return Evaluate((static_cast<double>(index) + u) / static_cast<double>(_spans.size()));
}

float SplinePath::RefineProjection(std::size_t index, float u, float lo, float hi, const glm::vec3& target) const {
    const Span& span = _spans[index];
    auto position = [&](float t) { return ((span.a * t + span.b) * t + span.c) * t + span.d; };
    const glm::vec3 start = position(u) - target;
    const float startDistanceSquared = glm::dot(start, start);

    float refined = u;
    for (int iteration = 0; iteration < 8; ++iteration) {
        const glm::vec3 offset = position(refined) - target;
        const glm::vec3 velocity = (3.0f * span.a * refined + 2.0f * span.b) * refined + span.c;
        const glm::vec3 acceleration = 6.0f * span.a * refined + 2.0f * span.b;
        const float slope = glm::dot(velocity, velocity) + glm::dot(offset, acceleration);
        if (slope <= kTiny) break;
        const float next = std::clamp(refined - glm::dot(offset, velocity) / slope, lo, hi);
        const bool settled = std::abs(next - refined) < 1e-7f;
        refined = next;
        if (settled) break;
    }
    const glm::vec3 end = position(refined) - target;
    return glm::dot(end, end) <= startDistanceSquared ? refined : u;
}

}  // namespace engine
