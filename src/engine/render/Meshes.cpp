#include "engine/render/Meshes.h"

#include "engine/core/Log.h"
#include "engine/spline/SplinePath.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kRoundSegments = 16;
constexpr int kRingsPerHemisphere = 5;

// Collects vertices and triangles; every triangle is turned to face the way its vertices'
// normals point, so the shape code below only has to name corners, never think about winding.
class ShapeBuilder {
public:
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        _data.positions.push_back(position);
        _data.normals.push_back(normal);
        _data.uv0.push_back(uv);
        return static_cast<std::uint32_t>(_data.positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = _data.positions;
        const glm::vec3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(facing, facing) < 1e-14f) return;  // collapsed at a pole
        const glm::vec3 wanted = _data.normals[a] + _data.normals[b] + _data.normals[c];
        if (glm::dot(facing, wanted) < 0.0f) std::swap(b, c);
        _data.indices.insert(_data.indices.end(), {a, b, c});
    }

    // Corners in order around the quad.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face: four corners in order around it, one normal.
    void Face(const glm::vec3 (&corners)[4], const glm::vec3& normal) {
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::uint32_t ids[4];
        for (int i = 0; i < 4; ++i) ids[i] = Vertex(corners[i], normal, uvs[i]);
        Quad(ids[0], ids[1], ids[2], ids[3]);
    }

    std::shared_ptr<const Mesh> Finish() { return Mesh::Create(Take()); }
    MeshData Take() { return std::move(_data); }

private:
    MeshData _data;
};

// A sphere of `radius` whose two halves are pulled `halfLength` apart along y (a capsule when
// positive), as rings of latitude from the top pole to the bottom one.
std::shared_ptr<const Mesh> RoundShape(float radius, float halfLength) {
    ShapeBuilder b;
    struct Ring {
        float theta;
        float y;
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= kRingsPerHemisphere; ++i)
        rings.push_back({glm::half_pi<float>() * static_cast<float>(i) / kRingsPerHemisphere, halfLength});
    // A sphere shares its equator ring; a capsule repeats it lower down to make the cylinder.
    for (int i = halfLength > 0.0f ? 0 : 1; i <= kRingsPerHemisphere; ++i)
        rings.push_back({glm::half_pi<float>() * (1.0f + static_cast<float>(i) / kRingsPerHemisphere), -halfLength});

    const float top = radius + halfLength;
    std::vector<std::uint32_t> previous, current;
    for (const Ring& ring : rings) {
        current.clear();
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
            const glm::vec3 n(std::sin(ring.theta) * std::cos(phi), std::cos(ring.theta),
                              std::sin(ring.theta) * std::sin(phi));
            const glm::vec3 p = n * radius + glm::vec3(0.0f, ring.y, 0.0f);
            current.push_back(b.Vertex(p, n, {static_cast<float>(s) / kRoundSegments, (p.y + top) / (2.0f * top)}));
        }
        if (!previous.empty()) {
            for (int s = 0; s < kRoundSegments; ++s) b.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
        }
        std::swap(previous, current);
    }
    return b.Finish();
}

// A disc of `radius` at height y facing `normalY` (+1 up, −1 down).
void Disc(ShapeBuilder& b, float radius, float y, float normalY) {
    const glm::vec3 n(0.0f, normalY, 0.0f);
    const std::uint32_t centre = b.Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int s = 0; s <= kRoundSegments; ++s) {
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
        const glm::vec2 c(std::cos(phi), std::sin(phi));
        rim.push_back(b.Vertex({c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f));
    }
    for (int s = 0; s < kRoundSegments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

std::shared_ptr<const Mesh> MakeBox() {
    ShapeBuilder b;
    const float h = 0.5f;
    // Each face: its normal and the corners around it.
    b.Face({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    b.Face({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
    b.Face({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
    b.Face({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
    b.Face({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
    b.Face({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeCylinder() {
    ShapeBuilder b;
    const float radius = 0.5f, half = 1.0f;
    std::vector<std::uint32_t> bottom, top;
    for (int s = 0; s <= kRoundSegments; ++s) {
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
        const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
        const float u = static_cast<float>(s) / kRoundSegments;
        bottom.push_back(b.Vertex(n * radius + glm::vec3(0, -half, 0), n, {u, 0.0f}));
        top.push_back(b.Vertex(n * radius + glm::vec3(0, half, 0), n, {u, 1.0f}));
    }
    for (int s = 0; s < kRoundSegments; ++s) b.Quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    Disc(b, radius, half, 1.0f);
    Disc(b, radius, -half, -1.0f);
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeCone() {
    ShapeBuilder b;
    const float radius = 0.5f, half = 0.5f;
    // The side leans back by the slope: normal = (cos, radius / height, sin) normalised.
    const float slope = radius / (2.0f * half);
    for (int s = 0; s < kRoundSegments; ++s) {
        const float phi0 = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
        const float phi1 = glm::two_pi<float>() * static_cast<float>(s + 1) / kRoundSegments;
        const float phiMid = 0.5f * (phi0 + phi1);
        auto normal = [&](float phi) { return glm::normalize(glm::vec3(std::cos(phi), slope, std::sin(phi))); };
        const std::uint32_t apex = b.Vertex({0, half, 0}, normal(phiMid), {0.5f, 1.0f});
        const std::uint32_t a =
            b.Vertex({std::cos(phi0) * radius, -half, std::sin(phi0) * radius}, normal(phi0), {0.0f, 0.0f});
        const std::uint32_t c =
            b.Vertex({std::cos(phi1) * radius, -half, std::sin(phi1) * radius}, normal(phi1), {1.0f, 0.0f});
        b.Triangle(apex, a, c);
    }
    Disc(b, radius, -half, -1.0f);
    return b.Finish();
}

std::shared_ptr<const Mesh> MakePlane() {
    ShapeBuilder b;
    b.Face({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 0});
    return b.Finish();
}

std::shared_ptr<const Mesh> MakeQuad() {
    ShapeBuilder b;
    b.Face({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 0, -1});
    return b.Finish();
}

// The kerbs of Meshes::RoadEdges, with settings already checked.
MeshData RoadEdgesAlong(const SplinePath& path, const Meshes::EdgeSettings& settings) {
    ShapeBuilder b;
    const float length = path.CalculateLength();
    if (!(length > 0.0f)) return b.Take();
    const int spans = std::clamp(static_cast<int>(std::ceil(length * settings.samplesPerUnit - 1e-3f)), 1, 65536);

    // The kerb's cross-section, outward from the road edge: (offset from the edge, height).
    // Each face gets its own vertices so that the kerb keeps sharp corners.
    const glm::vec2 section[4] = {
        {0.0f, 0.0f}, {0.0f, settings.height}, {settings.width, settings.height}, {settings.width, -settings.depth}};
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<std::uint32_t> previous, current;
        for (int row = 0; row <= spans; ++row) {
            const float distance = length * static_cast<float>(row) / static_cast<float>(spans);
            const SplineSample s = path.Evaluate(path.DistanceToPercent(distance));
            const glm::vec3 out = s.right * side;
            auto at = [&](const glm::vec2& c) { return s.position + out * (s.size * 0.5f + c.x) + s.up * c.y; };
            current.clear();
            for (int face = 0; face < 3; ++face) {
                const glm::vec3 p0 = at(section[face]), p1 = at(section[face + 1]);
                // Inner face looks at the road, top face up, outer face away from it.
                const glm::vec3 n = face == 0 ? -out : face == 1 ? s.up : out;
                current.push_back(b.Vertex(p0, n, {0.0f, distance}));
                current.push_back(b.Vertex(p1, n, {1.0f, distance}));
            }
            if (!previous.empty()) {
                for (int face = 0; face < 3; ++face) {
                    const int i = face * 2;
                    b.Quad(previous[i], previous[i + 1], current[i + 1], current[i]);
                }
            }
            std::swap(previous, current);
        }
        // Close both ends of the kerb so the chase camera never looks into it.
        for (const int row : {0, spans}) {
            const float distance = length * static_cast<float>(row) / static_cast<float>(spans);
            const SplineSample s = path.Evaluate(path.DistanceToPercent(distance));
            const glm::vec3 out = s.right * side;
            auto at = [&](const glm::vec2& c) { return s.position + out * (s.size * 0.5f + c.x) + s.up * c.y; };
            const glm::vec3 n = row == 0 ? -s.forward : s.forward;
            const glm::vec3 corners[4] = {at(section[0]), at(section[1]), at(section[2]), at(section[3])};
            b.Face(corners, n);
        }
    }
    return b.Take();
}

}  // namespace

std::shared_ptr<const Mesh> Meshes::Box() {
    static const auto mesh = MakeBox();
    return mesh;
}

std::shared_ptr<const Mesh> Meshes::Sphere() {
    static const auto mesh = RoundShape(0.5f, 0.0f);
    return mesh;
}

std::shared_ptr<const Mesh> Meshes::Capsule() {
    static const auto mesh = RoundShape(0.5f, 0.5f);
    return mesh;
}

std::shared_ptr<const Mesh> Meshes::Cylinder() {
    static const auto mesh = MakeCylinder();
    return mesh;
}

std::shared_ptr<const Mesh> Meshes::Cone() {
    static const auto mesh = MakeCone();
    return mesh;
}

std::shared_ptr<const Mesh> Meshes::Plane() {
    static const auto mesh = MakePlane();
    return mesh;
}

std::shared_ptr<const Mesh> Meshes::Quad() {
    static const auto mesh = MakeQuad();
    return mesh;
}

// Road strips are made when first drawn or measured (a copy of the path keeps what it was now);
// the builder checks its settings at once, so their warnings come with the call.
std::shared_ptr<const Mesh> Meshes::Road(const SplinePath& path, RoadMeshBuilder::Settings settings) {
    return Mesh::CreateLater([builder = RoadMeshBuilder(settings), path] { return builder.Build(path); });
}

std::shared_ptr<const Mesh> Meshes::RoadEdges(const SplinePath& path, EdgeSettings settings) {
    const EdgeSettings defaults;
    auto positiveOr = [](float value, float fallback, const char* what) {
        if (std::isfinite(value) && value > 0.0f) return value;
        Log::Warning("road edge {} {} is not a positive number; using {}", what, value, fallback);
        return fallback;
    };
    settings.width = positiveOr(settings.width, defaults.width, "width");
    settings.height = positiveOr(settings.height, defaults.height, "height");
    settings.depth = std::isfinite(settings.depth) ? std::max(settings.depth, 0.0f) : defaults.depth;
    settings.samplesPerUnit = positiveOr(settings.samplesPerUnit, defaults.samplesPerUnit, "samples per unit");

    // Like the strip, made when first drawn or measured.
    return Mesh::CreateLater([path, settings] { return RoadEdgesAlong(path, settings); });
}

}  // namespace engine
