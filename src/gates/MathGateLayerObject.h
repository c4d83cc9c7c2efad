#pragma once
// One layer of a layered panel's wall. Its fragments lie ready in a holder beside it, named
// after the layer followed by "_root", switched off: kinematic bodies with convex colliders.
// When the layer is demolished its own mesh goes, the fragments fall free under the level's
// math-gate manager (where they stay until the level goes) with a blast that throws them up
// and back, and the empty holder is destroyed 5 seconds later.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <optional>
#include <vector>

namespace engine {
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

class MathGateLayerObject : public engine::Component {
public:
    static constexpr const char* FragmentHolderSuffix = "_root";
    static constexpr float FragmentLifetime = 5.0f;

    // With fragmentMesh, every fragment gets its body; without, the holder is switched off.
    void Initialize(bool fragmentMesh);
    void SetVisibilityState(bool isVisible);
    void SetDemolishedMaterialRef(const engine::Color& material) { _demolishedMaterial = material; }
    void DemolishFeedback();

    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rbs; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsVisible() const { return _isVisible; }
    bool IsDemolished() const { return _isDemolished; }

    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<MathGateLayerObject>& d);

private:
    engine::Transform* FindFragmentParent() const;

    std::vector<engine::Ref<engine::Rigidbody>> _rbs;
    engine::Ref<engine::GameObject> _fragmentParent;
    bool _isInitialized = false;
    bool _isVisible = false;
    float _deadTime = 0.0f;
    bool _isDeadTimeFinished = false;
    bool _isDemolished = false;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    bool _meshFragmented = false;
    std::optional<engine::Color> _demolishedMaterial;
};
