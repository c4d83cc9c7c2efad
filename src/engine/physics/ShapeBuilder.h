#pragma once
// Turns one collider's description into a Bullet shape at its object's lossy scale. The public
// collider classes describe themselves through these calls and so never see Bullet. Exactly one
// call is expected per build.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class btCollisionShape;

namespace engine {

class ShapeBuilder {
public:
    // `convexOnly`: a dynamic body will carry the shape, which Bullet cannot do with triangles.
    // `owner` names the object in warnings about unusable meshes.
    ShapeBuilder(const glm::vec3& lossyScale, bool convexOnly, std::string_view owner);
    ~ShapeBuilder();
    ShapeBuilder(const ShapeBuilder&) = delete;
    ShapeBuilder& operator=(const ShapeBuilder&) = delete;

    void Box(const glm::vec3& center, const glm::vec3& size);
    void Sphere(const glm::vec3& center, float radius);
    // `axis` 0, 1 or 2 for x, y or z.
    void Capsule(const glm::vec3& center, float radius, float height, int axis);
    // Along world up whatever the object's rotation, as character controllers stand.
    void UprightCapsule(const glm::vec3& center, float radius, float height);
    void ConvexHull(const std::vector<glm::vec3>& vertices);
    void TriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices);

    // The shape (an empty one when nothing usable was described).
    std::unique_ptr<btCollisionShape> TakeShape();
    // Where the shape's origin sits relative to the object, scaled, in the object's axes.
    const glm::vec3& offset() const { return _offset; }
    bool upright() const { return _upright; }

private:
    glm::vec3 _scale;
    bool _convexOnly;
    std::string_view _owner;
    std::unique_ptr<btCollisionShape> _shape;
    glm::vec3 _offset{0.0f};
    bool _upright = false;
};

}  // namespace engine
