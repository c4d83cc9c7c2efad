#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"
#include "engine/spline/SplinePath.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    glm::vec3 size;
};

class MeshesShape : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle faces the way its normals say (outwards), so back-face culling keeps the
// outside; the bounds are the documented unit size, centred.
TEST_P(MeshesShape, FacesOutwardsAndHasItsUnitSize) {
    const auto mesh = GetParam().make();
    const MeshData& d = mesh->data();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    for (std::size_t i = 0; i < d.indices.size(); i += 3) {
        const auto a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
        const glm::vec3 facing = glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]);
        EXPECT_GT(glm::dot(facing, d.normals[a] + d.normals[b] + d.normals[c]), 0.0f) << "triangle " << i / 3;
        // Closed shapes: the face also points away from the centre.
        if (GetParam().size.y > 0.0f && GetParam().size.z > 0.0f) {
            const glm::vec3 middle = (d.positions[a] + d.positions[b] + d.positions[c]) / 3.0f;
            EXPECT_GE(glm::dot(facing, middle), 0.0f) << "triangle " << i / 3;
        }
    }
    const glm::vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    EXPECT_LT(glm::length(mesh->bounds().center), 1e-4f);
    EXPECT_EQ(d.uv0.size(), d.positions.size());
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshesShape,
    ::testing::Values(ShapeCase{"Box", Meshes::Box, {1, 1, 1}}, ShapeCase{"Sphere", Meshes::Sphere, {1, 1, 1}},
                      ShapeCase{"Capsule", Meshes::Capsule, {1, 2, 1}},
                      ShapeCase{"Cylinder", Meshes::Cylinder, {1, 2, 1}}, ShapeCase{"Cone", Meshes::Cone, {1, 1, 1}},
                      ShapeCase{"Plane", Meshes::Plane, {10, 0, 10}}, ShapeCase{"Quad", Meshes::Quad, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Meshes, UnitShapesAreShared) { EXPECT_EQ(Meshes::Box().get(), Meshes::Box().get()); }

TEST(Meshes, RoadEdgesSitOutsideTheRoadAndStandProud) {
    const SplinePath path({{{0, 0, 0}, 6.0f, {0, 1, 0}}, {{0, 0, 20}, 6.0f, {0, 1, 0}}});
    Meshes::EdgeSettings settings;
    settings.width = 0.5f;
    settings.height = 0.3f;
    settings.depth = 1.0f;
    const auto edges = Meshes::RoadEdges(path, settings);
    const Bounds b = edges->bounds();
    EXPECT_NEAR(b.min().x, -3.5f, 1e-3f);
    EXPECT_NEAR(b.max().x, 3.5f, 1e-3f);
    EXPECT_NEAR(b.max().y, 0.3f, 1e-3f);
    EXPECT_NEAR(b.min().y, -1.0f, 1e-3f);
    EXPECT_NEAR(b.size().z, 20.0f, 1e-3f);
    for (const glm::vec3& p : edges->data().positions) EXPECT_GE(std::abs(p.x), 3.0f - 1e-3f) << "on the road";
}

TEST(Meshes, EmptyPathGivesEmptyMeshes) {
    const SplinePath empty;
    EXPECT_EQ(Meshes::Road(empty)->TriangleCount(), 0u);
    EXPECT_EQ(Meshes::RoadEdges(empty, {})->TriangleCount(), 0u);
}

TEST(Mesh, RepairsBrokenDataWithWarnings) {
    int warnings = 0;
    const auto token =
        Log::AddListener([&](LogSeverity s, std::string_view) { warnings += s == LogSeverity::Warning; });
    MeshData d;
    d.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // One good triangle, one naming a missing vertex, one stray index.
    d.indices = {0, 2, 1, 0, 1, 7, 2};
    d.normals = {{0, 1, 0}};  // wrong count
    d.uv0 = {{0, 0}};         // wrong count
    const Mesh mesh(std::move(d));
    Log::RemoveListener(token);
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    ASSERT_EQ(mesh.data().normals.size(), 3u);
    EXPECT_NEAR(mesh.data().normals[0].y, 1.0f, 1e-5f) << "recomputed from the triangle";
    EXPECT_EQ(mesh.data().uv0.size(), 3u);
    EXPECT_EQ(warnings, 4);
}

// A mesh made later is made once, on the first read of any kind, and holds what its maker saw
// when it was asked for, checked as any other mesh is.
TEST(Mesh, MadeLaterIsMadeOnceOnFirstRead) {
    struct Read {
        const char* what;
        std::function<void(const Mesh&)> read;
    };
    const Read reads[] = {
        {"data", [](const Mesh& m) { EXPECT_EQ(m.data().indices.size(), 3u); }},
        {"bounds", [](const Mesh& m) { EXPECT_NEAR(m.bounds().size().x, 1.0f, 1e-6f); }},
        {"vertices", [](const Mesh& m) { EXPECT_EQ(m.VertexCount(), 3u); }},
        {"triangles", [](const Mesh& m) { EXPECT_EQ(m.TriangleCount(), 1u); }},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.what);
        int made = 0;
        const auto mesh = Mesh::CreateLater([&made] {
            ++made;
            MeshData d;
            d.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
            d.indices = {0, 2, 1, 7};  // a stray index, dropped as for any mesh
            return d;
        });
        EXPECT_EQ(made, 0);
        r.read(*mesh);
        r.read(*mesh);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(mesh->data().normals.size(), 3u) << "normals made for it";
    }
}

// Road meshes are made when first read, yet from the path as it was when they were asked for.
TEST(Meshes, RoadMeshesKeepThePathTheyWereAskedFor) {
    SplinePath path({{{0, 0, 0}, 6.0f, {0, 1, 0}}, {{0, 0, 20}, 6.0f, {0, 1, 0}}});
    const auto road = Meshes::Road(path);
    const auto edges = Meshes::RoadEdges(path, {});
    const std::vector<glm::vec3> roadNow = Meshes::Road(path)->data().positions;
    const std::vector<glm::vec3> edgesNow = Meshes::RoadEdges(path, {})->data().positions;
    path.SetPoints({{{0, 0, 0}, 2.0f, {0, 1, 0}}, {{30, 0, 0}, 2.0f, {0, 1, 0}}});
    path.Rebuild();
    EXPECT_EQ(road->data().positions, roadNow);
    EXPECT_EQ(edges->data().positions, edgesNow);
    EXPECT_NEAR(road->bounds().size().z, 20.0f, 1e-3f);
}

}  // namespace
