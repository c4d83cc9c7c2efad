/*
 * Checks a curve through control points: its length, the conversion between percent and distance,
 * travelling, projecting a point onto it, and the frame of directions at a place. Percent is
 * shared equally among the pieces between points, however long they are, so the tests convert
 * through PercentToDistance and DistanceToPercent whenever real lengths matter. Expected values
 * come from straight lines and a quarter circle, or from brute-force walks and searches along the
 * same path. Edits wait for Rebuild, and the last tests feed in points that give no usable
 * direction or length.
 */
#include "engine/spline/SplinePath.h"

#include "CaseName.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfRoot2 = 0.70710678f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Points along +Z spaced 50, 30 and 20 apart: a straight road of three pieces, length 100.
SplinePath StraightPath() {
    return SplinePath({{{0, 0, 0}, 4.0f}, {{0, 0, 50}, 4.0f}, {{0, 0, 80}, 4.0f}, {{0, 0, 100}, 4.0f}});
}

// A quarter circle of radius 10 around the origin in the ground plane, from +X to +Z.
SplinePath QuarterCircle(int pointCount = 7) {
    // Points are spread evenly by angle, 15 degrees apart for the default seven. At least two are
    // needed, since the step divides by pointCount - 1.
    std::vector<SplinePoint> points;
    for (int i = 0; i < pointCount; ++i) {
        const float angle = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(pointCount - 1);
        points.push_back({{10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)}, 2.0f});
    }
    return SplinePath(points);
}

TEST(SplinePathTest, StraightPathIsAsLongAsItsPieces) {
    const SplinePath path = StraightPath();
    EXPECT_NEAR(path.CalculateLength(), 100.0f, 1e-3f);
    // Every control point sits at an equal share of the percent, at its own distance.
    EXPECT_NEAR(path.PercentToDistance(1.0 / 3.0), 50.0f, 1e-3f);
    EXPECT_NEAR(path.PercentToDistance(2.0 / 3.0), 80.0f, 1e-3f);
    // The middle piece alone, from the point at 50 to the one at 80.
    EXPECT_NEAR(path.CalculateLength(1.0 / 3.0, 2.0 / 3.0), 30.0f, 1e-3f);
}

struct TravelCase {
    double from;
    // May be negative, which travels against the given direction.
    float distance;
    SplinePath::Direction direction;
    float expectedZ;
};

class StraightTravelTest : public ::testing::TestWithParam<TravelCase> {};

// Travel returns a percent, so the landing place is read through Evaluate. Distances that run past
// an end stop there instead of wrapping or extrapolating.
TEST_P(StraightTravelTest, LandsAtTheDistanceAndStopsAtTheEnds) {
    const SplinePath path = StraightPath();
    const TravelCase& c = GetParam();
    const SplineSample sample = path.Evaluate(path.Travel(c.from, c.distance, c.direction));
    ExpectNear(sample.position, {0.0f, 0.0f, c.expectedZ}, 2e-3f);
}

// From 1/3, which is the point at 50, 45 forward lands at 95. From 2/3, the point at 80, -20
// forward goes back to 60. From 0.5 a step of 500 back runs out at the start.
INSTANTIATE_TEST_SUITE_P(
    Distances, StraightTravelTest,
    ::testing::Values(TravelCase{0.0, 10.0f, SplinePath::Direction::Forward, 10.0f},
                      TravelCase{0.0, 60.0f, SplinePath::Direction::Forward, 60.0f},
                      TravelCase{0.0, 80.0f, SplinePath::Direction::Forward, 80.0f},
                      TravelCase{0.0, 100.0f, SplinePath::Direction::Forward, 100.0f},
                      TravelCase{0.0, 120.0f, SplinePath::Direction::Forward, 100.0f},
                      TravelCase{1.0 / 3.0, 45.0f, SplinePath::Direction::Forward, 95.0f},
                      TravelCase{1.0, 30.0f, SplinePath::Direction::Backward, 70.0f},
                      TravelCase{0.5, 500.0f, SplinePath::Direction::Backward, 0.0f},
                      TravelCase{2.0 / 3.0, -20.0f, SplinePath::Direction::Forward, 60.0f}),
                         ::test::NamedBy<TravelCase>([](const TravelCase& c) { return fmt::format("from {:.2f} {} {:g}", c.from, c.direction == SplinePath::Direction::Forward ? "forward" : "back", c.distance); }));

TEST(SplinePathTest, UnevenPointsOnALineNeitherOvershootNorStretch) {
    // A short piece next to a long one is where a plain Catmull-Rom would swing back past a point.
    const SplinePath path({{{0, 0, 0}}, {{0, 0, 1}}, {{0, 0, 100}}});
    // Any swing back would be walked twice and make the path longer than the 100 between its ends.
    EXPECT_NEAR(path.CalculateLength(), 100.0f, 1e-3f);
    float previousZ = -1.0f;
    for (int i = 0; i <= 200; ++i) {
        const SplineSample sample = path.Evaluate(i / 200.0);
        EXPECT_NEAR(sample.position.x, 0.0f, 1e-5f);
        // Z may stand still but never fall, which catches a reversal too small to show in the
        // length.
        EXPECT_GE(sample.position.z, previousZ);
        previousZ = sample.position.z;
    }
}

// With a single piece, percent and distance are proportional and the size is blended linearly: at
// 0.25 x is 2 and the size is 3.
TEST(SplinePathTest, TwoPointPathIsAnEvenStraightLine) {
    const SplinePath path({{{0, 0, 0}, 2.0f}, {{8, 0, 0}, 6.0f}});
    for (double percent : {0.0, 0.25, 0.5, 1.0}) {
        const SplineSample sample = path.Evaluate(percent);
        ExpectNear(sample.position, {8.0f * static_cast<float>(percent), 0.0f, 0.0f});
        EXPECT_NEAR(sample.size, 2.0f + 4.0f * static_cast<float>(percent), 1e-5f);
        EXPECT_NEAR(path.PercentToDistance(percent), 8.0f * percent, 1e-4f);
    }
}

// The conversions must undo each other from either side, so one loop starts from percents and the
// other from distances a seventeenth of the length apart.
TEST(SplinePathTest, PercentAndDistanceRoundTripOnACurve) {
    const SplinePath path({{{0, 0, 0}}, {{5, 0, 12}}, {{-4, 2, 25}}, {{3, 0, 31}}, {{20, 0, 33}}});
    for (double percent = 0.0; percent <= 1.0; percent += 0.05) {
        EXPECT_NEAR(path.DistanceToPercent(path.PercentToDistance(percent)), percent, 1e-5);
    }
    const float length = path.CalculateLength();
    for (float distance = 0.0f; distance <= length; distance += length / 17.0f) {
        EXPECT_NEAR(path.PercentToDistance(path.DistanceToPercent(distance)), distance, 1e-3f);
    }
}

TEST(SplinePathTest, CurvedLengthIsTheArcLength) {
    // Seven points on a quarter circle: the fitted curve hugs the arc closely.
    EXPECT_NEAR(QuarterCircle().CalculateLength(), 5.0f * kPi, 0.01f);
}

TEST(SplinePathTest, TravelledDistanceMatchesTheWalkedCurve) {
    // Walk the curve in small steps: the chord sum must agree with what Travel claims.
    const SplinePath path({{{0, 0, 0}}, {{5, 0, 12}}, {{-4, 2, 25}}, {{3, 0, 31}}});
    // The target must lie inside the path, or Travel would stop at the end and the walk come out
    // short. The first two chords alone measure 13 and about 15.9, well over 20 together.
    const double target = path.Travel(0.0, 20.0f);
    float walked = 0.0f;
    glm::vec3 previous = path.Evaluate(0.0).position;
    for (int i = 1; i <= 4000; ++i) {
        const glm::vec3 next = path.Evaluate(target * i / 4000.0).position;
        // Chords never exceed the arc they cut, so the sum nears 20 from below; 4000 steps of
        // about 0.005 each keep the gap within the tolerance.
        walked += glm::length(next - previous);
        previous = next;
    }
    EXPECT_NEAR(walked, 20.0f, 0.01f);
}

struct FrameCase {
    std::string name;
    // The line runs from the origin to here.
    glm::vec3 end;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
};

class StraightFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(StraightFrameTest, ForwardRightAndUpFollowTheLine) {
    const FrameCase& c = GetParam();
    const SplinePath path({{{0, 0, 0}}, {c.end}});
    const SplineSample sample = path.Evaluate(0.5);
    ExpectNear(sample.forward, c.forward);
    ExpectNear(sample.right, c.right);
    ExpectNear(sample.up, c.up);
}

// Right is the cross product of world up and forward, so it stays level: heading along +X it is
// -Z. Up then completes the frame, so on the climb it leans back by 45 degrees while right is
// still +X.
INSTANTIATE_TEST_SUITE_P(Directions, StraightFrameTest,
                         ::testing::Values(FrameCase{"AlongZ", {0, 0, 10}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           FrameCase{"AlongX", {10, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                           FrameCase{"AgainstZ", {0, 0, -10}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                           FrameCase{"Climbing", {0, 10, 10}, {0, kHalfRoot2, kHalfRoot2}, {1, 0, 0},
                                                     {0, kHalfRoot2, -kHalfRoot2}}),
                         [](const auto& info) { return info.param.name; });

TEST(SplinePathTest, FrameOnACurveIsTangentHorizontalAndOrthonormal) {
    // Interior spans only: the end spans lean towards their chord, having no neighbour outside.
    const SplinePath path = QuarterCircle();
    // Six pieces put the interior between 1/6 and 5/6, and these percents all lie within it.
    for (double percent : {0.25, 0.37, 0.5, 0.78}) {
        const SplineSample sample = path.Evaluate(percent);
        // On a circle around the origin the tangent is perpendicular to the radius.
        EXPECT_NEAR(glm::dot(glm::normalize(sample.position), sample.forward), 0.0f, 0.01f);
        // The direction between two places just before and just after gives a tangent that does
        // not depend on the frame being tested.
        const glm::vec3 ahead = path.Evaluate(percent + 1e-4).position - path.Evaluate(percent - 1e-4).position;
        ExpectNear(sample.forward, glm::normalize(ahead), 1e-3f);
        EXPECT_NEAR(sample.right.y, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(sample.forward), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(sample.right), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(sample.forward, sample.right), 0.0f, 1e-5f);
        ExpectNear(sample.up, {0, 1, 0});
    }
}

TEST(SplinePathTest, TiltedNormalsBankThePath) {
    // This normal is already perpendicular to the path along +Z, so it must come through unchanged
    // as up. Right becomes (0.707, 0.707, 0), which raises the right edge.
    const glm::vec3 tilted = glm::normalize(glm::vec3{-1, 1, 0});
    const SplinePath path({{{0, 0, 0}, 1.0f, tilted}, {{0, 0, 10}, 1.0f, tilted}});
    const SplineSample sample = path.Evaluate(0.5);
    ExpectNear(sample.up, tilted);
    ExpectNear(sample.right, glm::cross(tilted, sample.forward));
}

struct ProjectCase {
    std::string name;
    glm::vec3 point;
    glm::vec3 expectedPosition;
    // Distance along the path from its start, not from the point to the path.
    float expectedDistance;
};

class StraightProjectTest : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(StraightProjectTest, FindsTheNearestPlace) {
    const SplinePath path = StraightPath();
    const ProjectCase& c = GetParam();
    const SplineSample sample = path.Project(c.point);
    ExpectNear(sample.position, c.expectedPosition, 1e-3f);
    // Converting the returned percent back shows that it names the same place as the position.
    // Points beyond an end must project onto that end.
    EXPECT_NEAR(path.PercentToDistance(sample.percent), c.expectedDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Points, StraightProjectTest,
                         ::testing::Values(ProjectCase{"Beside", {3, 0, 40}, {0, 0, 40}, 40.0f},
                                           ProjectCase{"Above", {0, 7, 83.5f}, {0, 0, 83.5f}, 83.5f},
                                           ProjectCase{"OnAPoint", {-2, 0, 50}, {0, 0, 50}, 50.0f},
                                           ProjectCase{"BeforeTheStart", {1, 0, -10}, {0, 0, 0}, 0.0f},
                                           ProjectCase{"PastTheEnd", {0, 0, 130}, {0, 0, 100}, 100.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(SplinePathTest, ProjectionOntoACurveLandsOnTheArc) {
    const SplinePath path = QuarterCircle();
    // The angles stay away from 0 and pi / 2, because at an end of the path the offset need not be
    // perpendicular to it. The two radii approach the arc from inside and outside.
    for (float angle : {0.5f, 0.7f, 1.1f}) {
        const glm::vec3 direction{std::cos(angle), 0.0f, std::sin(angle)};
        for (float radius : {4.0f, 13.0f}) {
            const SplineSample sample = path.Project(direction * radius);
            ExpectNear(sample.position, direction * 10.0f, 0.02f);
            // At the nearest place the offset to the point is across the path, not along it.
            EXPECT_NEAR(glm::dot(direction * radius - sample.position, sample.forward), 0.0f, 1e-3f);
        }
    }
}

// Distances are compared, not positions, so the check still holds if two places are almost equally
// near. It catches a search that settles on the nearest place of the wrong piece.
TEST(SplinePathTest, ProjectionAgreesWithAnExhaustiveSearch) {
    const SplinePath path({{{0, 0, 0}}, {{5, 0, 12}}, {{-4, 2, 25}}, {{3, 0, 31}}, {{20, 0, 33}}});
    for (const glm::vec3 point : {glm::vec3{0, 0, 6}, glm::vec3{-6, 1, 20}, glm::vec3{9, 3, 29}, glm::vec3{15, -2, 40}}) {
        float nearest = 1e9f;
        for (int i = 0; i <= 20000; ++i) nearest = std::min(nearest, glm::distance(point, path.Evaluate(i / 20000.0).position));
        EXPECT_NEAR(glm::distance(point, path.Project(point).position), nearest, 1e-3f);
    }
}

TEST(SplinePathTest, QueriesClampPastTheEnds) {
    const SplinePath path = StraightPath();
    ExpectNear(path.Evaluate(-0.5).position, path.Evaluate(0.0).position);
    ExpectNear(path.Evaluate(1.5).position, path.Evaluate(1.0).position);
    // The sample reports the percent it was clamped to, not the one asked for.
    EXPECT_DOUBLE_EQ(path.Evaluate(1.5).percent, 1.0);
    EXPECT_FLOAT_EQ(path.PercentToDistance(2.0), path.CalculateLength());
    EXPECT_DOUBLE_EQ(path.DistanceToPercent(-5.0f), 0.0);
    EXPECT_DOUBLE_EQ(path.DistanceToPercent(1e6f), 1.0);
    EXPECT_DOUBLE_EQ(path.Travel(0.0, 500.0f), 1.0);
    // NaN compares false with both limits, so an ordinary clamp can let it through. Both queries
    // have to answer it with the start.
    EXPECT_DOUBLE_EQ(path.Evaluate(std::nan("")).percent, 0.0);
    EXPECT_DOUBLE_EQ(path.DistanceToPercent(std::nanf("")), 0.0);
}

TEST(SplinePathTest, EditsTakeEffectOnRebuild) {
    // What the pre-ending road does when it stretches: move the last point, rebuild, re-measure.
    SplinePath path = StraightPath();
    // Moving the last point from 100 to 140 stretches the last piece from 20 to 60, which makes 50
    // + 30 + 60 = 140 after the rebuild. Until then the measurements are those of the old shape.
    path.SetPoint(3, {{0, 0, 140}, 4.0f});
    EXPECT_TRUE(path.IsDirty());
    EXPECT_NEAR(path.CalculateLength(), 100.0f, 1e-3f);
    path.Rebuild();
    EXPECT_FALSE(path.IsDirty());
    EXPECT_NEAR(path.CalculateLength(), 140.0f, 1e-3f);
    ExpectNear(path.GetPoints()[3].position, {0, 0, 140});
}

// The id stands for one build, not for the geometry: a copy keeps it, while a second path built
// from equal points gets its own. An id that stays the same therefore means the shape has not
// changed.
TEST(SplinePathTest, EveryRebuildNamesANewShapeThatACopyShares) {
    SplinePath path = StraightPath();
    const SplinePath copy = path;
    const SplinePath other = StraightPath();
    EXPECT_EQ(copy.shapeId(), path.shapeId());
    EXPECT_NE(other.shapeId(), path.shapeId());
    const std::uint64_t before = path.shapeId();
    path.SetPoint(3, {{0, 0, 140}, 4.0f});
    EXPECT_EQ(path.shapeId(), before);  // still answering for the old shape
    path.Rebuild();
    EXPECT_NE(path.shapeId(), before);
    EXPECT_NE(path.shapeId(), other.shapeId());
}

TEST(SplinePathTest, OutOfRangeSetPointIsRefusedWithAWarning) {
    SplinePath path = StraightPath();
    std::vector<std::string> warnings;
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning) warnings.emplace_back(line);
    });
    // Index 4 is one past the last of the four points. The refusal must leave the path clean, with
    // neither a point added nor a rebuild called for.
    path.SetPoint(4, {{1, 2, 3}});
    Log::RemoveListener(token);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(path.PointCount(), 4u);
    EXPECT_FALSE(path.IsDirty());
}

struct DegenerateCase {
    std::string name;
    std::vector<SplinePoint> points;
    // Where percent 0 must land; a path without points answers with the origin.
    glm::vec3 expectedStart;
    float expectedLength;
};

class DegeneratePathTest : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegeneratePathTest, AnswersSafely) {
    const DegenerateCase& c = GetParam();
    // Goes through SetPoints and Rebuild instead of the constructor, starting from an empty path.
    SplinePath path;
    path.SetPoints(c.points);
    path.Rebuild();
    EXPECT_NEAR(path.CalculateLength(), c.expectedLength, 1e-3f);
    ExpectNear(path.Evaluate(0.0).position, c.expectedStart);
    for (double percent : {0.0, 0.3, 0.5, 1.0}) {
        const SplineSample sample = path.Evaluate(percent);
        // Forward and right must keep unit length even where the points give no direction, since
        // normalising a zero vector would turn them into NaN.
        EXPECT_NEAR(glm::length(sample.forward), 1.0f, 1e-5f) << percent;
        EXPECT_NEAR(glm::length(sample.right), 1.0f, 1e-5f) << percent;
        EXPECT_TRUE(std::isfinite(sample.position.x) && std::isfinite(sample.position.z)) << percent;
    }
    EXPECT_GE(path.Travel(0.0, 5.0f), 0.0);
    EXPECT_LE(path.Travel(0.0, 5.0f), 1.0);
    EXPECT_TRUE(std::isfinite(path.Project({3, 3, 3}).position.x));
}

// The NaN point has to drop out: the expected length of 10 is that of the line between the two
// finite points. On the vertical path forward is parallel to world up, so their cross product is
// zero and right needs another source.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DegeneratePathTest,
    ::testing::Values(DegenerateCase{"Empty", {}, {0, 0, 0}, 0.0f},
                      DegenerateCase{"OnePoint", {{{1, 2, 3}}}, {1, 2, 3}, 0.0f},
                      DegenerateCase{"StackedPoints", {{{1, 0, 1}}, {{1, 0, 1}}, {{1, 0, 1}}}, {1, 0, 1}, 0.0f},
                      DegenerateCase{"StackedThenStraight", {{{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 10}}}, {0, 0, 0}, 10.0f},
                      DegenerateCase{"Vertical", {{{0, 0, 0}}, {{0, 10, 0}}}, {0, 0, 0}, 10.0f},
                      DegenerateCase{"NonFinitePoint", {{{0, 0, 0}}, {{NAN, 0, 0}}, {{0, 0, 10}}}, {0, 0, 0}, 10.0f}),
    [](const auto& info) { return info.param.name; });

TEST(SplinePathTest, StackedPointsBorrowTheDirectionOfTheirNeighbours) {
    // The first and last of the three pieces have no length, and 0.1 and 0.9 fall inside them.
    // Both must take +X from the middle piece, the only one with a direction.
    const SplinePath path({{{0, 0, 0}}, {{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 0}}});
    ExpectNear(path.Evaluate(0.1).forward, {1, 0, 0});
    ExpectNear(path.Evaluate(0.9).forward, {1, 0, 0});
}

}  // namespace
}  // namespace engine
