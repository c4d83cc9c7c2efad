#pragma once
// A triangle mesh as plain arrays, the hand-over format between the code that generates geometry
// (road strips along spline paths, procedural shapes) and whatever draws it. It knows nothing of
// a graphics API, so the headless build and the tests can inspect it directly.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshData {
    // One entry per vertex in each of these; the UV channels may be left empty when unused.
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv0;
    std::vector<glm::vec2> uv1;
    // Three per triangle (a, b, c), front facing where cross(b - a, c - a) points: the side
    // the normals point to. Every procedural mesh of the engine follows this rule.
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
