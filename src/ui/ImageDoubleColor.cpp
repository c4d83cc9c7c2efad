/*
 * Writes a second colour into every vertex of the image's mesh, to be read by a two-colour
 * material that is created on first use and shared.
 */
#include "ui/ImageDoubleColor.h"

#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMesh.h"

#include <memory>

namespace {

// Holds no values of its own, so every two-colour image can share it.
const std::shared_ptr<engine::UiMaterial>& DoubleColorMaterial() {
    static const auto material = std::make_shared<engine::UiMaterial>(engine::UiMaterial::Shader::DoubleColor);
    return material;
}

}  // namespace

void ImageDoubleColor::SetColors(const engine::Color& primaryColor, const engine::Color& secondary) {
    SetColor(primaryColor);
    secondaryColor = secondary;
}

void ImageDoubleColor::Awake() {
    engine::Image::Awake();
    // With a material of its own the image still carries the second colour, but it shows only if
    // that shader reads the channel.
    if (!material()) SetMaterial(DoubleColorMaterial());
}

void ImageDoubleColor::PopulateMesh(engine::UiMesh& mesh, const engine::UiRect& rect) {
    // The base builds the geometry first; the loop can only stamp vertices that already exist.
    engine::Image::PopulateMesh(mesh, rect);
    const glm::vec4 second(secondaryColor.r, secondaryColor.g, secondaryColor.b, secondaryColor.a);
    for (engine::UiMeshBatch& batch : mesh.batches()) {
        for (engine::UiVertex& vertex : batch.vertices) vertex.uv3 = second;
    }
}

void ImageDoubleColor::Describe(engine::TypeDescriptor<ImageDoubleColor>& d) {
    d.Base<engine::Image>();
    d.Field("secondaryColor", &ImageDoubleColor::secondaryColor);
}
