#pragma once
// A panel behind a breakable wall: bullets break the wall's layers first (each layer bursts
// into flying fragments) and only the damage beyond the wall reaches the number. The wall's
// health bar shows what is left of it. A panel with `health` 0 has no wall: its bar is hidden
// and every hit goes to the number.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Tween.h"
#include "gates/MathGateSub.h"

#include <string>

class MathGateFillBar;
class MathGateLayerObjectContainer;

class MathGateSubLayered : public MathGateSub {
public:
    // Authored.
    engine::Ref<MathGateFillBar> fillImage;
    engine::Ref<engine::GameObject> healthBar;
    std::string mineContainerTemplate;  // the wall, holding a MathGateLayerObjectContainer
    float health = 100.0f;

    // The panel's set-up, then the wall built in front of it at full strength.
    void Initialize() override;
    void IncreaseGateValue(float inputValue) override;
    // The runner crossing the panel smashes what stands of the wall.
    void DoFeedback() override;
    // The bar shows `percent` (0..1) of the wall broken; at 1 it goes.
    void SetProgressBar(float percent);

    float CurrentHealth() const { return _currentHealth; }
    MathGateLayerObjectContainer* ActiveContainer() const { return _activeContainer.get(); }

    static void Describe(engine::TypeDescriptor<MathGateSubLayered>& d);

private:
    float _currentHealth = 0.0f;
    engine::Ref<MathGateLayerObjectContainer> _activeContainer;
    // The fill at set-up and its travel for a full bar, as fractions of the bar.
    float _healthBarStartPosX = 1.0f;
    float _healthBarLength = 1.0f;
    engine::Tween _progressTween;
};
