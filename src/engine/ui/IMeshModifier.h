#pragma once
// Implemented by a component that changes the mesh of the graphic on its object after the
// graphic has built it (drop shadows, extra vertex channels). Modifiers run in component order.

namespace engine {

class UiMesh;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace engine
