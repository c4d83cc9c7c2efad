/*
 * Turns a wall's health into a number of standing layers and breaks those that a hit no longer
 * leaves filled. Initialize sets the health per layer, which LayersFor divides by. The health
 * itself belongs to the caller, who passes it to RemoveLayers by reference.
 */
#include "gates/MathGateLayerObjectContainer.h"

#include "gates/MathGateLayerObject.h"
#include "utilities/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace {

// A hit has broken through when this much of it is left over.
constexpr float BreakThroughMargin = 0.000001f;
// 100 health over 3 layers is 3.0000002 layers' worth in floats; that is still 3 layers.
constexpr float LayerRoundingSlack = 0.0001f;

}  // namespace

void MathGateLayerObjectContainer::Describe(engine::TypeDescriptor<MathGateLayerObjectContainer>& d) {
    d.Field("demolishedMaterial", &MathGateLayerObjectContainer::demolishedMaterial);
    d.Field("mathGateLayerObjects", &MathGateLayerObjectContainer::mathGateLayerObjects);
}

// With 100 health over 3 layers, 40 left is 1.2 layers' worth and keeps 2 standing. A wall with no
// layers or no full health gives 0, which also avoids the division.
int MathGateLayerObjectContainer::LayersFor(float health) const {
    if (_healthPerLayer <= 0.0f) return 0;
    const int layers = static_cast<int>(std::ceil(health / _healthPerLayer - LayerRoundingSlack));
    return std::clamp(layers, 0, static_cast<int>(mathGateLayerObjects.size()));
}

void MathGateLayerObjectContainer::Initialize(float maxHealth, float currentHealth) {
    const std::size_t count = mathGateLayerObjects.size();
    _healthPerLayer = count > 0 ? maxHealth / static_cast<float>(count) : 0.0f;
    _currentActiveLayerCount = LayersFor(std::clamp(currentHealth, 0.0f, std::max(maxHealth, 0.0f)));
    SetActivateStateOfLayers(_currentActiveLayerCount);
    _isInitialized = true;
}

void MathGateLayerObjectContainer::SetActivateStateOfLayers(int count) {
    _actives.clear();
    const int total = static_cast<int>(mathGateLayerObjects.size());
    // Walks from the back, so _actives ends with the front-most standing layer, the next to break.
    // Of 5 layers with a count of 2, indices 4 and 3 stand, and 3 is last in the list.
    for (int i = total - 1; i >= 0; --i) {
        MathGateLayerObject* layer = mathGateLayerObjects[static_cast<std::size_t>(i)].get();
        if (!layer) continue;
        const bool standing = total - 1 - i < count;
        layer->Initialize(standing);
        layer->SetVisibilityState(standing);
        if (!standing) continue;
        _actives.emplace_back(layer);
        layer->SetDemolishedMaterialRef(demolishedMaterial);
    }
    _currentActiveLayerCount = static_cast<int>(_actives.size());
}

bool MathGateLayerObjectContainer::RemoveLayers(float value, float& currentHealth, float& remaining) {
    // Taken before the health drops. A hit of 50 on 30 health leaves 20 over and returns true; one
    // of exactly 30 leaves 0 and returns false, though no health is left.
    remaining = value - currentHealth;
    currentHealth = std::max(currentHealth - value, 0.0f);
    const int standing = LayersFor(currentHealth);
    if (standing != _currentActiveLayerCount) {
        while (static_cast<int>(_actives.size()) > standing) {
            if (MathGateLayerObject* layer = _actives.back().get()) layer->DemolishFeedback();
            _actives.pop_back();
        }
        _currentActiveLayerCount = standing;
    }
    AudioManager::PlaySound(SoundID::LayeredGateBreak, false);
    return remaining > BreakThroughMargin;
}
