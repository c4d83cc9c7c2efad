#pragma once
// Base of everything drawn on a canvas (images, text labels). It owns the colour, whether the
// pointer can hit it, and an optional material; subclasses fill the mesh for their rectangle,
// then the mesh modifiers on the same object adjust it. Drawing order is the hierarchy order:
// later siblings and children are drawn on top of earlier ones.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class RectTransform;
template <typename T>
class TypeDescriptor;
class UiMaterial;

class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& value) { _color = value; }
    // Alpha of the colour alone, for fades.
    float alpha() const { return _color.a; }
    void SetAlpha(float value) { _color.a = value; }

    // Multiplied with the colour; controls change it to show their pressed or disabled state
    // without touching the colour that game code and tweens own.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& value) { _tint = value; }

    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Null draws with the default shader.
    const std::shared_ptr<UiMaterial>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<UiMaterial> material) { _material = std::move(material); }

    RectTransform& rectTransform() const;

    // The graphic's mesh in its local space (relative to the pivot), modifiers applied.
    void BuildMesh(UiMesh& mesh);
    // Whether a point in local space hits the graphic; the rectangle by default.
    virtual bool HitTest(glm::vec2 localPoint) const;

    void Awake() override;

    // Authored: the colour and whether the pointer hits it.
    static void Describe(TypeDescriptor<Graphic>& d);

protected:
    virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect) = 0;
    Color VertexColor() const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<UiMaterial> _material;
};

}  // namespace engine
