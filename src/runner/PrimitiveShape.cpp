/*
 * Turns the authored shape and look into a mesh and a material when the object awakes. Meshes come
 * from the engine's stock and materials from one list kept here, so objects with the same look
 * hold the same material.
 */
#include "runner/PrimitiveShape.h"

#include "engine/render/Material.h"
#include "engine/render/Meshes.h"

#include <memory>
#include <vector>

namespace {

std::shared_ptr<const engine::Mesh> MeshOf(PrimitiveShape::Shape shape) {
    switch (shape) {
        case PrimitiveShape::Shape::Box: return engine::Meshes::Box();
        case PrimitiveShape::Shape::Sphere: return engine::Meshes::Sphere();
        case PrimitiveShape::Shape::Capsule: return engine::Meshes::Capsule();
        case PrimitiveShape::Shape::Cylinder: return engine::Meshes::Cylinder();
        case PrimitiveShape::Shape::Cone: return engine::Meshes::Cone();
        case PrimitiveShape::Shape::Plane: return engine::Meshes::Plane();
        case PrimitiveShape::Shape::Quad: return engine::Meshes::Quad();
    }
    // Reached only when shape holds a value outside the enum; a box stands in for it.
    return engine::Meshes::Box();
}

// Creates a material only when none in the list matches all four values: two red unlit shapes that
// are otherwise equal share one, while a transparent red one gets its own. A change to a returned
// material therefore shows on each object holding it.
std::shared_ptr<engine::Material> SharedMaterial(const engine::Color& color, bool unlit, bool background,
                                                 bool transparent) {
    // A handful of looks per game; a list is plenty.
    static std::vector<std::shared_ptr<engine::Material>> materials;
    for (const auto& material : materials) {
        // This compares the material's present values, so editing a shared one also changes which
        // later requests it matches.
        if (material->color == color && material->unlit == unlit && material->background == background &&
            material->transparent == transparent) {
            return material;
        }
    }
    auto material = engine::Material::Create(color, "PrimitiveShape");
    material->unlit = unlit;
    material->background = background;
    material->transparent = transparent;
    materials.push_back(material);
    return material;
}

}  // namespace

void PrimitiveShape::Describe(engine::TypeDescriptor<PrimitiveShape>& d) {
    d.Field("shape", &PrimitiveShape::shape).Required();
    d.Field("color", &PrimitiveShape::shapeColor);
    d.Field("unlit", &PrimitiveShape::unlit);
    d.Field("background", &PrimitiveShape::background);
    d.Field("transparent", &PrimitiveShape::transparent);
    d.Field("fadeNearCamera", &PrimitiveShape::fadeNearCamera);
}

void PrimitiveShape::Awake() {
    mesh = MeshOf(shape);
    // Chosen from the fields as they are now; changing shapeColor later does not by itself alter
    // this material.
    material = SharedMaterial(shapeColor, unlit, background, transparent);
}
