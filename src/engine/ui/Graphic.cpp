/*
 * Builds a graphic's mesh in a fixed order: the subclass fills it for the rectangle, each vertex
 * is given its relative place there, and then the enabled modifiers on the same object change it
 * in component order.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::VertexColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

bool Graphic::HitTest(glm::vec2 localPoint) const { return rectTransform().rect().Contains(localPoint); }

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    const UiRect rect = rectTransform().rect();
    PopulateMesh(mesh, rect);
    for (UiMeshBatch& batch : mesh.batches()) {
        for (UiVertex& v : batch.vertices) {
            // 0 at the rectangle's min edge and 1 at its max: x = 25 between -50 and 50 gives
            // 0.75. Set before the modifiers run, so they can read it; a side of zero length gives
            // 0 instead of dividing by zero.
            v.rectUv = {rect.size.x != 0 ? (v.position.x - rect.min.x) / rect.size.x : 0,
                        rect.size.y != 0 ? (v.position.y - rect.min.y) / rect.size.y : 0};
        }
    }
    for (const auto& component : gameObject().components()) {
        if (!component->enabled() || component->IsDestroying()) continue;
        if (auto* modifier = dynamic_cast<IMeshModifier*>(component.get())) modifier->ModifyMesh(mesh);
    }
}

void Graphic::Describe(TypeDescriptor<Graphic>& d) {
    d.Field("color", &Graphic::_color);
    d.Field("raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace engine
