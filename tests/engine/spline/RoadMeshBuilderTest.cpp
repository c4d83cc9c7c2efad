/*
 * Builds strip meshes from spline paths and checks their counts, width, texture coordinates,
 * winding and handling of bad input. The mesh is a row of two vertices, left then right, at equal
 * distances along the path, so row r owns vertices 2r and 2r + 1; the tests rely on that layout to
 * find edges and centres. A straight widening road gives numbers that can be worked out by hand,
 * and a bending one shows that the same rules hold on a curve.
 */
#include "engine/spline/RoadMeshBuilder.h"

#include "CaseName.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// A straight road along +Z, 100 long, widening from 4 to 8.
SplinePath WideningRoad() { return SplinePath({{{0, 0, 0}, 4.0f}, {{0, 0, 60}, 6.0f}, {{0, 0, 100}, 8.0f}}); }

// A bending road that also climbs, so every row has its own frame.
SplinePath BendingRoad() {
    return SplinePath({{{0, 0, 0}, 3.0f}, {{4, 1, 10}, 5.0f}, {{-2, 2, 22}, 4.0f}, {{6, 0, 30}, 6.0f}});
}

struct CountCase {
    float samplesPerUnit;
    std::size_t expectedRows;
};

class RoadMeshCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(RoadMeshCountTest, OneRowOfTwoVerticesPerSample) {
    const CountCase& c = GetParam();
    const MeshData mesh = RoadMeshBuilder({c.samplesPerUnit, 10.0f}).Build(WideningRoad());
    EXPECT_EQ(mesh.positions.size(), c.expectedRows * 2);
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    EXPECT_EQ(mesh.uv0.size(), mesh.positions.size());
    EXPECT_EQ(mesh.uv1.size(), mesh.positions.size());
    // Between n rows lie n - 1 quads of two triangles, six indices each: 101 rows give 600.
    EXPECT_EQ(mesh.indices.size(), (c.expectedRows - 1) * 6);
    for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.positions.size());
}

// The road is 100 long, and the number of pieces is rounded up with one more row to close the
// last. A density of 0.033 gives 3.3, so 4 pieces and 5 rows; 0.001 gives 0.1, so one piece and 2
// rows.
INSTANTIATE_TEST_SUITE_P(Densities, RoadMeshCountTest,
                         ::testing::Values(CountCase{1.0f, 101}, CountCase{0.5f, 51}, CountCase{0.033f, 5},
                                           CountCase{0.001f, 2}),
                         ::test::NamedBy<CountCase>([](const CountCase& c) { return fmt::format("{:g} per unit", c.samplesPerUnit); }));

TEST(RoadMeshBuilderTest, StripIsAsWideAsThePathSize) {
    const SplinePath path = WideningRoad();
    const MeshData mesh = RoadMeshBuilder({0.25f, 1.0f}).Build(path);
    const std::size_t rows = mesh.positions.size() / 2;
    for (std::size_t row = 0; row < rows; ++row) {
        // Rows are equally spaced by distance, not by percent, hence the conversion before
        // Evaluate. A density of 0.25 gives 25 pieces and 26 rows, which puts row 13 at distance
        // 52.
        const float distance = path.CalculateLength() * static_cast<float>(row) / static_cast<float>(rows - 1);
        const SplineSample sample = path.Evaluate(path.DistanceToPercent(distance));
        const glm::vec3 left = mesh.positions[row * 2], right = mesh.positions[row * 2 + 1];
        EXPECT_NEAR(glm::length(right - left), sample.size, 1e-4f) << row;
        EXPECT_NEAR(glm::distance(0.5f * (left + right), sample.position), 0.0f, 1e-4f) << row;
        // The right edge lies on the path's right side.
        EXPECT_GT(glm::dot(right - left, sample.right), 0.0f) << row;
    }
    EXPECT_NEAR(glm::length(mesh.positions[1] - mesh.positions[0]), 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mesh.positions.back() - mesh.positions[mesh.positions.size() - 2]), 8.0f, 1e-4f);
}

TEST(RoadMeshBuilderTest, UvChannelsTileByDistanceAndStretchOverTheLength) {
    const SplinePath path = BendingRoad();
    const float tiling = 8.0f;
    const MeshData mesh = RoadMeshBuilder({2.0f, tiling}).Build(path);
    const std::size_t rows = mesh.positions.size() / 2;
    const float length = path.CalculateLength();
    // Sums the straight steps between row centres. These chords cut the bends slightly short of
    // the true curve, which is why the checks against it allow 0.01.
    float walked = 0.0f;
    for (std::size_t row = 0; row < rows; ++row) {
        if (row > 0) {
            const glm::vec3 centre = 0.5f * (mesh.positions[row * 2] + mesh.positions[row * 2 + 1]);
            const glm::vec3 previous = 0.5f * (mesh.positions[row * 2 - 2] + mesh.positions[row * 2 - 1]);
            walked += glm::distance(centre, previous);
        }
        for (std::size_t side = 0; side < 2; ++side) {
            const std::size_t vertex = row * 2 + side;
            // Across the road both channels run from 0 at the left vertex to 1 at the right.
            EXPECT_FLOAT_EQ(mesh.uv0[vertex].x, static_cast<float>(side));
            EXPECT_FLOAT_EQ(mesh.uv1[vertex].x, static_cast<float>(side));
            EXPECT_NEAR(mesh.uv0[vertex].y, walked / tiling, 0.01f) << row;
            EXPECT_NEAR(mesh.uv1[vertex].y, walked / length, 0.01f) << row;
        }
    }
    // The ends are held to tighter limits than the rows between, because they need no walked sum:
    // uv1 must span exactly 0 to 1 whatever the length.
    EXPECT_FLOAT_EQ(mesh.uv1.front().y, 0.0f);
    EXPECT_FLOAT_EQ(mesh.uv1.back().y, 1.0f);
    EXPECT_NEAR(mesh.uv0.back().y, length / tiling, 1e-4f);
}

TEST(RoadMeshBuilderTest, TrianglesFaceTheWayTheNormalsPoint) {
    const MeshData mesh = RoadMeshBuilder({1.0f, 1.0f}).Build(BendingRoad());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]];
        const glm::vec3 b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[i + 2]];
        const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
        // The cross product follows the index order, so a flipped triangle would give a negative
        // dot. The limit of 0.9 leaves about 25 degrees between the flat face and the vertex
        // normal, which differ on a bend.
        EXPECT_GT(glm::dot(face, mesh.normals[mesh.indices[i]]), 0.9f) << i / 3;
        EXPECT_GT(face.y, 0.0f) << i / 3;
    }
}

TEST(RoadMeshBuilderTest, ZeroLengthPathGivesAnEmptyMesh) {
    // A single point has no length to lay rows along, so the result is empty instead of a
    // collapsed strip.
    const MeshData mesh = RoadMeshBuilder().Build(SplinePath({{{1, 2, 3}, 4.0f}}));
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

TEST(RoadMeshBuilderTest, UnusableSettingsFallBackToDefaultsWithWarnings) {
    std::vector<std::string> warnings;
    const auto token = Log::AddListener([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning) warnings.emplace_back(line);
    });
    const RoadMeshBuilder builder({0.0f, std::nanf("")});
    // Both warnings must come from the constructor, one for the zero and one for the NaN. The
    // listener writes to a local vector, so it is removed before the test can end.
    Log::RemoveListener(token);

    EXPECT_EQ(warnings.size(), 2u);
    const RoadMeshBuilder::Settings defaults;
    EXPECT_FLOAT_EQ(builder.GetSettings().samplesPerUnit, defaults.samplesPerUnit);
    EXPECT_FLOAT_EQ(builder.GetSettings().uvTiling, defaults.uvTiling);
    // 202 positions are 101 rows, the same count that one sample per unit gives on this road.
    EXPECT_EQ(builder.Build(WideningRoad()).positions.size(), 202u);
}

}  // namespace
}  // namespace engine
