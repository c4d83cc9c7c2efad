#include "LevelMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<LevelMap::RoadSample> Straight(glm::vec3 from, glm::vec3 direction, int metres, float halfWidth) {
    std::vector<LevelMap::RoadSample> road;
    for (int i = 0; i <= metres; ++i) road.push_back({from + direction * static_cast<float>(i), halfWidth});
    return road;
}

// A straight road of 130 m along +z with stretches of at most 60 m: three columns of 44 m, each
// pointing up the road, centred on it; the width is the road's plus the margins.
TEST(LevelMapTest, AStraightRoadGivesEqualColumnsAlongIt) {
    const auto road = Straight({2, 0, 0}, {0, 0, 1}, 130, 3.0f);
    const LevelMap::Layout layout = LevelMap::Plan(road, 60.0f, 2.0f);
    ASSERT_EQ(layout.columns.size(), 3u);
    EXPECT_FLOAT_EQ(layout.width, 10.0f);
    EXPECT_FLOAT_EQ(layout.length, 48.0f);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(layout.columns[c].centre.x, 2.0f, 1e-4f) << c;
        EXPECT_NEAR(layout.columns[c].centre.z, 22.0f + 44.0f * c, 1e-3f) << c;
        EXPECT_NEAR(layout.columns[c].up.z, 1.0f, 1e-5f) << c;
    }
}

// A road that turns to +x: the later column points along +x; a curve inside a stretch widens
// every column to the widest; an empty road gives no columns; a road of one sample one column.
TEST(LevelMapTest, TurnsAndCurvesShapeTheColumns) {
    auto road = Straight({0, 0, 0}, {0, 0, 1}, 30, 3.0f);
    const auto turned = Straight({1, 0, 30}, {1, 0, 0}, 89, 3.0f);
    road.insert(road.end(), turned.begin(), turned.end());
    const LevelMap::Layout layout = LevelMap::Plan(road, 60.0f, 0.0f);
    ASSERT_EQ(layout.columns.size(), 2u);
    EXPECT_NEAR(layout.columns[0].up.x, std::sqrt(0.5f), 1e-3f) << "the stretch around the corner runs diagonally";
    EXPECT_NEAR(layout.columns[1].up.x, 1.0f, 1e-4f);
    EXPECT_GT(layout.width, 20.0f) << "the corner's stretch is far wider than the road";

    EXPECT_TRUE(LevelMap::Plan({}, 60.0f, 2.0f).columns.empty());
    EXPECT_EQ(LevelMap::Plan({{glm::vec3(0), 3.0f}}, 60.0f, 2.0f).columns.size(), 1u);
}

}  // namespace
