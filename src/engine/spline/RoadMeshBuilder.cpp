#include "engine/spline/RoadMeshBuilder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Keeps a typo in the sample density from asking for millions of vertices.
constexpr std::size_t kMaxSpans = 65536;

bool IsPositiveFinite(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

RoadMeshBuilder::RoadMeshBuilder() : RoadMeshBuilder(Settings{}) {}

RoadMeshBuilder::RoadMeshBuilder(Settings settings) : _settings(settings) {
    const Settings defaults;
    if (!IsPositiveFinite(_settings.samplesPerUnit)) {
        Log::Warning("road mesh samples per unit {} is not a positive number; using {}", _settings.samplesPerUnit,
                     defaults.samplesPerUnit);
        _settings.samplesPerUnit = defaults.samplesPerUnit;
    }
    if (!IsPositiveFinite(_settings.uvTiling)) {
        Log::Warning("road mesh UV tiling {} is not a positive number; using {}", _settings.uvTiling, defaults.uvTiling);
        _settings.uvTiling = defaults.uvTiling;
    }
}

MeshData RoadMeshBuilder::Build(const SplinePath& path) const {
    MeshData mesh;
    const float length = path.CalculateLength();
    if (!(length > 0.0f)) return mesh;

    // The slack keeps float noise in a measured length (100.00001 for a 100-unit road) from
    // adding a sliver row.
    const double wanted = std::ceil(static_cast<double>(length) * _settings.samplesPerUnit - 1e-3);
    std::size_t spans = kMaxSpans;
    if (wanted > static_cast<double>(kMaxSpans)) {
        Log::Warning("road mesh of length {} would need {} rows; capped at {}", length, wanted, kMaxSpans + 1);
    } else {
        spans = std::max<std::size_t>(1, static_cast<std::size_t>(std::max(wanted, 0.0)));
    }
    const std::size_t rows = spans + 1;

    mesh.positions.reserve(rows * 2);
    mesh.normals.reserve(rows * 2);
    mesh.uv0.reserve(rows * 2);
    mesh.uv1.reserve(rows * 2);
    mesh.indices.reserve(spans * 6);

    for (std::size_t row = 0; row < rows; ++row) {
        const float along = static_cast<float>(row) / static_cast<float>(spans);
        const float distance = length * along;
        const SplineSample sample = path.Evaluate(path.DistanceToPercent(distance));
        const glm::vec3 halfWidth = sample.right * (sample.size * 0.5f);

        mesh.positions.push_back(sample.position - halfWidth);
        mesh.positions.push_back(sample.position + halfWidth);
        mesh.normals.push_back(sample.up);
        mesh.normals.push_back(sample.up);
        const float tiled = distance / _settings.uvTiling;
        mesh.uv0.emplace_back(0.0f, tiled);
        mesh.uv0.emplace_back(1.0f, tiled);
        mesh.uv1.emplace_back(0.0f, along);
        mesh.uv1.emplace_back(1.0f, along);
    }

    // Vertex 2r is row r's left edge, 2r + 1 its right edge. With right = up x forward, the
    // order left, next left, right makes cross(b - a, c - a) point up, out of the road.
    for (std::size_t span = 0; span < spans; ++span) {
        const auto left = static_cast<std::uint32_t>(span * 2);
        const std::uint32_t right = left + 1, nextLeft = left + 2, nextRight = left + 3;
        mesh.indices.insert(mesh.indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
    }
    return mesh;
}

}  // namespace engine
