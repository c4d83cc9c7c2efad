#pragma once
// The shuffle panel: passing it reshuffles the player's skills. It shows its title and icon
// instead of a number; bullets fill its level bar instead, and a full bar (MathGateShuffleLevelUpLimit)
// raises it to gate level 1, "Shuffle +", the stronger reshuffle. At level 1 hits change nothing.

#include "gates/MathGateTypeBase.h"

class ShuffleGateType : public MathGateTypeBase {
public:
    using MathGateTypeBase::MathGateTypeBase;

    static constexpr const char* BaseTitle = "Shuffle";
    static constexpr const char* UpgradedTitle = "Shuffle +";

    std::string Title() const override { return BaseTitle; }
    bool HideOperation() const override { return true; }
    float EffectMultiplier() const override { return 1.0f; }
    std::optional<engine::Color> BodyMaterial() const override;
    std::string IconSprite() const override;
    bool HasCustomGateValue() const override { return true; }
    void CustomGateValueIncrease(float value) override;

    float CurrentLevelUpValue() const { return _currentLevelUpValue; }
    // 0 for a plain shuffle, 1 once shot up.
    int GateLevel() const { return _gateLevel; }

private:
    float _currentLevelUpValue = 0.0f;
    int _gateLevel = 0;
};
