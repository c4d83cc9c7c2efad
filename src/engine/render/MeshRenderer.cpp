#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

// The box that covers `local` after `matrix` moved it: each new half size is the sum of the
// absolute contributions of the old axes, exact for a box and without a corner loop.
Bounds Transformed(const Bounds& local, const glm::mat4& matrix) {
    const glm::mat3 linear(matrix);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(linear[axis]) * local.extents[axis];
    return {glm::vec3(matrix * glm::vec4(local.center, 1.0f)), extents};
}

}  // namespace

Color MeshRenderer::color() const {
    if (_colorOverride) return *_colorOverride;
    return material ? material->color : Color::White();
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), glm::vec3(0.0f)};
    return Transformed(mesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void MeshRenderer::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
