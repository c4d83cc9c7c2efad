#include "engine/physics/ShapeBuilder.h"

#include "engine/core/BitsOf.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace engine {
namespace {

// Bullet misbehaves on shapes thinner than this; a zero-thickness authoring box still works.
constexpr float kMinimumDimension = 1e-4f;
// Bullet's default margin rounds corners by 4 cm, too much for thin panels and small fragments.
constexpr float kBoxMarginLimit = 0.04f;
constexpr float kHullMargin = 0.01f;

// A triangle mesh shape that owns the arrays Bullet's mesh interface points into.
struct TriangleStorage {
    TriangleStorage(std::vector<btScalar> v, std::vector<int> i)
        : vertices(std::move(v)),
          indices(std::move(i)),
          array(static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(btScalar))) {}
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

class OwnedTriangleMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(std::vector<btScalar> vertices, std::vector<int> indices)
        : TriangleStorage(std::move(vertices), std::move(indices)), btBvhTriangleMeshShape(&array, true) {}
};

std::uint32_t Bits(float value) { return BitsOf<std::uint32_t>(value); }

struct PointHash {
    std::size_t operator()(const glm::vec3& p) const {
        std::size_t h = Bits(p.x);
        h = h * 1000003u ^ Bits(p.y);
        return h * 1000003u ^ Bits(p.z);
    }
};

float MaxComponent(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

ShapeBuilder::ShapeBuilder(const glm::vec3& lossyScale, bool convexOnly, std::string_view owner)
    : _scale(lossyScale), _convexOnly(convexOnly), _owner(owner) {}

ShapeBuilder::~ShapeBuilder() = default;

void ShapeBuilder::Box(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 half = glm::max(glm::abs(size * _scale) * 0.5f, glm::vec3(kMinimumDimension));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    box->setMargin(std::min(kBoxMarginLimit, 0.5f * std::min({half.x, half.y, half.z})));
    _shape = std::move(box);
    _offset = center * _scale;
}

void ShapeBuilder::Sphere(const glm::vec3& center, float radius) {
    const float scale = std::max({std::abs(_scale.x), std::abs(_scale.y), std::abs(_scale.z)});
    _shape = std::make_unique<btSphereShape>(std::max(kMinimumDimension, radius * scale));
    _offset = center * _scale;
}

void ShapeBuilder::Capsule(const glm::vec3& center, float radius, float height, int axis) {
    axis = std::clamp(axis, 0, 2);
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    const float r = std::max(kMinimumDimension, radius * MaxComponent(_scale[a], _scale[b]));
    const float h = height * std::abs(_scale[axis]);
    // Bullet measures the straight part only; ours includes the caps.
    const float straight = std::max(0.0f, h - 2.0f * r);
    switch (axis) {
        case 0: _shape = std::make_unique<btCapsuleShapeX>(r, straight); break;
        case 2: _shape = std::make_unique<btCapsuleShapeZ>(r, straight); break;
        default: _shape = std::make_unique<btCapsuleShape>(r, straight); break;
    }
    _offset = center * _scale;
}

void ShapeBuilder::UprightCapsule(const glm::vec3& center, float radius, float height) {
    Capsule(center, radius, height, 1);
    _upright = true;
}

void ShapeBuilder::ConvexHull(const std::vector<glm::vec3>& vertices) {
    // No mesh yet: a collider is added first and given its mesh after.
    if (vertices.empty()) return;
    auto hull = std::make_unique<btConvexHullShape>();
    // Drawn meshes repeat each corner once per face (a box has 24 vertices for 8 corners); every
    // contact test walks all the points, so each corner goes in once, in first-seen order.
    std::unordered_set<glm::vec3, PointHash> corners;
    corners.reserve(vertices.size());
    for (const glm::vec3& v : vertices) {
        // + 0: minus zero is the same corner as zero, and must hash alike.
        const glm::vec3 scaled = v * _scale + glm::vec3(0.0f);
        if (corners.insert(scaled).second) hull->addPoint(ToBullet(scaled), false);
    }
    // The cached bounds include the margin, so set it first.
    hull->setMargin(kHullMargin);
    hull->recalcLocalAabb();
    _shape = std::move(hull);
}

void ShapeBuilder::TriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    if (vertices.empty() && indices.empty()) return;  // no mesh yet
    if (_convexOnly) {
        Log::Warning("Non-convex mesh collider on \"{}\" moves with a Rigidbody; using its convex hull", _owner);
        ConvexHull(vertices);
        return;
    }
    std::vector<int> triangles;
    triangles.reserve(indices.size());
    std::size_t dropped = indices.size() % 3;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
            dropped += 3;
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) triangles.push_back(static_cast<int>(indices[i + k]));
    }
    if (dropped > 0) {
        Log::Warning("Mesh collider on \"{}\": {} indices out of range or incomplete; those triangles dropped", _owner,
                     dropped);
    }
    if (triangles.empty()) {
        Log::Warning("Mesh collider on \"{}\" has no triangles; it collides with nothing", _owner);
        return;
    }
    std::vector<btScalar> points;
    points.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        const glm::vec3 scaled = v * _scale;
        points.insert(points.end(), {scaled.x, scaled.y, scaled.z});
    }
    _shape = std::make_unique<OwnedTriangleMeshShape>(std::move(points), std::move(triangles));
}

std::unique_ptr<btCollisionShape> ShapeBuilder::TakeShape() {
    if (!_shape) return std::make_unique<btEmptyShape>();
    return std::move(_shape);
}

}  // namespace engine
