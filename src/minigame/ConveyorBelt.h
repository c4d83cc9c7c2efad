#pragma once
// The belt that carries collected chips to the mini game's station. It starts at its own
// object (beside the station) and stretches back over the stretch of road whose chips feed the
// mini game, following the road at the side it stands on; with no road to follow it runs
// straight back along its object's −z. Its slats scroll towards the station at SlideSpeed.
//
// A collected chip rises, turns flat and settles onto the belt at the point beside it, then
// slides along the belt to its start at SlideSpeed (distance units per second); the belt then
// reports it.
//
// The belt draws two channels along its path: the moving surface (`surfaceMaterial`, slats
// every `uvScale` units) and the frame on both sides; each gets its own material copy.

#include "combat/MaterialSettings.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/spline/SplinePath.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class MiniGameChipItem;

class ConveyorBelt : public engine::Component {
public:
    // Authored.
    float beltWidth = 1.2f;
    float uvScale = 8.0f;
    MaterialSettings surfaceMaterial;
    engine::Color frameColor{0.3f, 0.32f, 0.38f, 1.0f};

    // Once: takes SlideSpeed from the configuration (ConveyorBeltSlideSpeed) and makes the
    // belt's meshes and material copies.
    void Initialize();
    // Lays the belt out `beltLength` units back from its start and rebuilds its meshes.
    void SetLength(float beltLength);
    // Carries the chip to the belt's start (see the header comment); the tween dies with the
    // chip.
    void CollectItem(MiniGameChipItem& item);

    bool IsInitialized() const { return _isInitialized; }
    float SlideSpeed() const { return _slideSpeed; }
    float Length() const { return _length; }
    // The belt's path in its object's frame, from its start (the station end) to the far end.
    const engine::SplinePath& splineComputer() const { return _splineComputer; }

    engine::Event<MiniGameChipItem&> OnMiniGameItemTransportationCompleted;

    // Scrolls both channels towards the start.
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<ConveyorBelt>& d);

private:
    void BuildPath();
    void BuildMeshes();

    bool _isInitialized = false;
    float _slideSpeed = 20.0f;
    float _length = 0.0f;
    engine::SplinePath _splineComputer;
    engine::Ref<engine::MeshRenderer> _beltMesh;
    engine::Ref<engine::MeshRenderer> _frameMesh;
    std::shared_ptr<engine::Material> _slidingMaterials[2];
};
