#pragma once
// Draws a mesh with a material at its object's transform. A colour override replaces the
// material's colour for this renderer only (a hit flash to white) without touching the shared
// material, and keeps the renderer in the same instanced batch as its neighbours.

#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <optional>

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // Thins out and vanishes as it comes near the camera (Camera::NearFade, by the distance of
    // its object along the view): for things the camera passes, which would cover the view.
    bool fadeNearCamera = false;

    void SetColorOverride(const Color& color) { _colorOverride = color; }
    void ClearColorOverride() { _colorOverride.reset(); }
    const std::optional<Color>& colorOverride() const { return _colorOverride; }
    // The colour it is drawn with: the override, else the material's, else white.
    Color color() const;

    // World-space box around the mesh as placed now; zero size at the object's position
    // without a mesh.
    Bounds bounds() const;
    // Something to draw: a mesh with triangles and a material.
    bool HasSomethingToDraw() const { return mesh && mesh->TriangleCount() > 0 && material; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Color> _colorOverride;
};

}  // namespace engine
