/*
 * Adds up bullet hits towards a single upgrade of the shuffle panel, and takes its colour and icon
 * from the configs. Progress is pushed to the owning panel's canvas, title and bar as it changes.
 */
#include "gates/ShuffleGateType.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "gates/MathGateFillBar.h"
#include "gates/MathGateSub.h"

#include <algorithm>

std::optional<engine::Color> ShuffleGateType::BodyMaterial() const {
    const GameConfigs* configs = GameConfigs::Instance();
    if (!configs) return std::nullopt;
    return configs->MathGateShuffleBodyMaterial;
}

std::string ShuffleGateType::IconSprite() const {
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? configs->MathGateShuffleIconSprite : std::string();
}

void ShuffleGateType::CustomGateValueIncrease(float value) {
    // Level 1 is final, so the canvas and title below are changed once.
    if (_gateLevel == 1) return;
    const float limit = static_cast<float>(CombatConfigs::Get().MathGateShuffleLevelUpLimit);
    _currentLevelUpValue += value;
    MathGateSub* panel = mathGateSub();
    if (_currentLevelUpValue >= limit) {
        _gateLevel = 1;
        // The overshoot is cut off: with a limit of 100, a hit of 10 at 95 stores 100, not 105,
        // and the fill is exactly 1.
        _currentLevelUpValue = limit;
        if (panel) {
            if (engine::GameObject* canvas = panel->gateLevelCanvas.get()) canvas->SetActive(false);
            panel->UpdateTitle(UpgradedTitle);
        }
    }
    // A limit of 0 or less fills the bar at the first hit.
    const float fill = limit > 0.0f ? std::clamp(_currentLevelUpValue / limit, 0.0f, 1.0f) : 1.0f;
    if (panel) {
        if (MathGateFillBar* bar = panel->gateLevelProgressBar.get()) bar->SetFillAmount(fill);
    }
}
