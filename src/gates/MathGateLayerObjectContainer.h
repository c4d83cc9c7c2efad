#pragma once
// The wall of a layered panel: its layers share the wall's full health equally, the layers at
// the back standing first, so a damaged wall loses its front layers (the lowest indices) first.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <vector>

class MathGateLayerObject;

class MathGateLayerObjectContainer : public engine::Component {
public:
    // Authored.
    engine::Color demolishedMaterial{0.55f, 0.5f, 0.45f, 1.0f};  // the fragments' colour
    std::vector<engine::Ref<MathGateLayerObject>> mathGateLayerObjects;

    // As many layers stand as `currentHealth` (within [0, maxHealth]) fills, rounded up.
    void Initialize(float maxHealth, float currentHealth);
    // The last `count` layers stand (with fragments, visible); the others are hidden.
    void SetActivateStateOfLayers(int count);
    // Takes `value` off `currentHealth` and breaks the layers it no longer fills; `remaining`
    // is what the hit had beyond the health. True when the hit broke through the whole wall.
    bool RemoveLayers(float value, float& currentHealth, float& remaining);

    bool IsInitialized() const { return _isInitialized; }
    int CurrentActiveLayerCount() const { return _currentActiveLayerCount; }
    float HealthPerLayer() const { return _healthPerLayer; }
    bool AllLayersRemoved() const { return _currentActiveLayerCount == 0; }

    static void Describe(engine::TypeDescriptor<MathGateLayerObjectContainer>& d);

private:
    int LayersFor(float health) const;

    bool _isInitialized = false;
    int _currentActiveLayerCount = 0;
    std::vector<engine::Ref<MathGateLayerObject>> _actives;
    float _healthPerLayer = 0.0f;
};
