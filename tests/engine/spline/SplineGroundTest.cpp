#include "engine/spline/SplineGround.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// 20 long along +Z, widening from 4 to 8.
SplinePath Widening() { return SplinePath({{{0, 0, 0}, 4.0f}, {{0, 0, 20}, 8.0f}}); }
// 20 long, climbing 5: a slope of a quarter.
SplinePath Ramp() { return SplinePath({{{0, 0, 0}, 4.0f}, {{0, 5, 20}, 4.0f}}); }
// A bend as the levels lay them.
SplinePath Bend() { return SplinePath({{{0, 0, 0}, 6.0f}, {{0, 0, 12}, 6.0f}, {{3.96f, 0, 24.8f}, 6.0f}, {{12, 0, 40}, 6.0f}}); }

struct PlaneCase {
    const char* name;
    SplinePath (*path)();
    glm::vec3 point;
    bool over;
    // Over the strip: a point of the surface beneath and its normal.
    glm::vec3 surface{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

TEST(SplineGroundTest, AnswersThePlaneOverTheStripAndNothingOffIt) {
    const glm::vec3 rampUp = glm::normalize(glm::vec3(0, 20, -5));
    const PlaneCase cases[] = {
        {"middle", Widening, {0, 1, 10}, true, {0, 0, 10}},
        {"below the surface", Widening, {1, -2, 10}, true, {1, 0, 10}},
        {"inside the widened edge", Widening, {2.9f, 0, 10}, true, {2.9f, 0, 10}},
        {"past the widened edge", Widening, {-3.1f, 0, 10}, false},
        {"on the seam at the end", Widening, {0, 0, 20.0005f}, true, {0, 0, 20}},
        {"past the end", Widening, {0, 0, 20.01f}, false},
        {"before the start", Widening, {0, 0, -0.01f}, false},
        {"up the ramp", Ramp, {1, 3, 10}, true, {1, 2.5f, 10}, rampUp},
        {"under the ramp", Ramp, {-1, 0, 10}, true, {-1, 2.5f, 10}, rampUp},
        {"beside the ramp", Ramp, {2.1f, 2.5f, 10}, false},
    };
    for (const PlaneCase& c : cases) {
        const SplineGround ground(c.path());
        GroundSurface::Plane plane;
        ASSERT_EQ(ground.PlaneAt(c.point, plane), c.over) << c.name;
        if (!c.over) continue;
        EXPECT_NEAR(glm::length(plane.normal - c.normal), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::dot(plane.normal, c.surface - plane.point), 0.0f, 1e-4f) << c.name;
    }
}

// On a bend the strip follows the curve, not its chords: a place on the path, shifted across
// by most of the half width, is over it; shifted by a little more, it is not.
TEST(SplineGroundTest, FollowsABendToItsEdges) {
    const SplinePath path = Bend();
    const SplineGround ground(path);
    for (double percent : {0.2, 0.5, 0.65, 0.9}) {
        const SplineSample sample = path.Evaluate(percent);
        for (float side : {-1.0f, 1.0f}) {
            GroundSurface::Plane plane;
            const glm::vec3 inside = sample.position + sample.right * (side * 0.98f * sample.size * 0.5f);
            ASSERT_TRUE(ground.PlaneAt(inside + glm::vec3(0, 1, 0), plane)) << percent << " " << side;
            EXPECT_NEAR(plane.point.y, 0.0f, 1e-5f);
            EXPECT_NEAR(plane.normal.y, 1.0f, 1e-5f);
            const glm::vec3 outside = sample.position + sample.right * (side * 1.02f * sample.size * 0.5f);
            EXPECT_FALSE(ground.PlaneAt(outside, plane)) << percent << " " << side;
        }
    }
}

// A walker asks near where it asked last, but a question anywhere gets the answer a fresh
// surface would give.
TEST(SplineGroundTest, AnswersDoNotDependOnTheQuestionBefore) {
    const SplinePath path = Bend();
    const SplineGround walked(path);
    const std::vector<glm::vec3> places{{0, 0, 1}, {2, 0, 22}, {0.5f, 0, 3}, {11, 0, 39.5f}, {10, 0, 10}, {0, 0, 0.1f}};
    for (const glm::vec3& place : places) {
        const SplineGround fresh(path);
        GroundSurface::Plane expected;
        GroundSurface::Plane answered;
        const bool over = fresh.PlaneAt(place, expected);
        ASSERT_EQ(walked.PlaneAt(place, answered), over) << place.x << " " << place.z;
        if (!over) continue;
        EXPECT_EQ(answered.point, expected.point);
        EXPECT_EQ(answered.normal, expected.normal);
    }
}

TEST(SplineGroundTest, APathOfNoLengthHasNoGround) {
    GroundSurface::Plane plane;
    EXPECT_FALSE(SplineGround(SplinePath()).PlaneAt({0, 0, 0}, plane));
    EXPECT_FALSE(SplineGround(SplinePath({{{1, 0, 1}, 4.0f}, {{1, 0, 1}, 4.0f}})).PlaneAt({1, 0, 1}, plane));
}

}  // namespace
}  // namespace engine
