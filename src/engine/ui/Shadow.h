#pragma once
// A drop shadow under the graphic on the same object: every vertex gets a copy moved by
// `effectDistance` in `effectColor`, drawn before (under) the original geometry. With
// `useGraphicAlpha` the shadow fades together with the graphic.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

#include <glm/vec2.hpp>

namespace engine {

template <typename T>
class TypeDescriptor;
struct UiVertex;

class Shadow : public Component, public IMeshModifier {
public:
    const Color& effectColor() const { return _effectColor; }
    void SetEffectColor(const Color& value) { _effectColor = value; }
    glm::vec2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(glm::vec2 value) { _effectDistance = value; }
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { _useGraphicAlpha = value; }

    void ModifyMesh(UiMesh& mesh) override;

    // Authored: the colour, the distance and whether the graphic's alpha fades the shadow.
    static void Describe(TypeDescriptor<Shadow>& d);

protected:
    // Turns a copy of an original vertex into its shadow vertex.
    virtual void ShadeVertex(UiVertex& vertex) const;

private:
    Color _effectColor{0, 0, 0, 0.5f};
    glm::vec2 _effectDistance{1, -1};
    bool _useGraphicAlpha = true;
};

}  // namespace engine
