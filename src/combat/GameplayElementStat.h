#pragma once
// A stat driven by percents: the owner's level gives a base percent, permanent upgrades an
// upgrade percent and an active skill a skill percent. Their sum, clamped to the percent range,
// is the final percent, mapped linearly onto the value range. The gun's Power, Rate and Range
// are each one.
//
// Gates write the final percent directly (ModifyPercent). Their result is stored clamped and
// lasts only until the next change of a contribution: any later base, upgrade or skill change
// recomputes the final percent from the sum and forgets what gates did.

#include "engine/core/Event.h"

class GameplayElementStat {
public:
    // The percent range must have positive width; a range that does not is reported and then
    // maps every percent onto minValue.
    GameplayElementStat(float basePercent, float minValue, float maxValue, float minPercent, float maxPercent);

    float BasePercent() const { return _basePercent; }
    float UpgradePercent() const { return _upgradePercent; }
    float SkillEffectorValue() const { return _skillEffectorValue; }
    // Always within [MinPercent, MaxPercent].
    float FinalPercent() const { return _finalPercent; }
    float FinalPercentNormalized() const { return _finalPercentNormalized; }
    float MinPercent() const { return _minPercent; }
    float MaxPercent() const { return _maxPercent; }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    float FinalValue() const { return _finalValue; }

    // Each of these recomputes from the sum and raises OnValueChanged.
    void SetBasePercent(float percent);
    void SetUpgradePercent(float percent);
    // The skills' entry: isAdditive false withdraws the skill's percent.
    void RelativelyUpdateFinalPercent(float effector, bool isAdditive);

    // The gates' entry: the final percent becomes this (clamped); the contributions stay.
    void ModifyPercent(float newFinalPercent);

    // Back to the sum; silently when asked.
    void ResetModifiers(bool isSilent);
    void ResetEvents() { OnValueChanged.Clear(); }

    // The one update every entry goes through. The event fires on every non-silent update,
    // even when nothing changed, so listeners can rely on it as a refresh signal.
    void UpdateFinalPercent(float newFinalPercent, bool isSilent);

    engine::Event<GameplayElementStat&> OnValueChanged;

private:
    float SumPercent() const { return (_basePercent + _upgradePercent) + _skillEffectorValue; }

    float _basePercent;
    float _upgradePercent = 0.0f;
    float _finalPercent = 0.0f;
    float _finalPercentNormalized = 0.0f;
    float _minPercent;
    float _maxPercent;
    float _minValue;
    float _maxValue;
    float _finalValue = 0.0f;
    float _skillEffectorValue = 0.0f;
};
