/*
 * Turns a sum of percent contributions into a clamped percent and a value on a linear range. The
 * setters store their contribution and pass the fresh sum to UpdateFinalPercent, while
 * ModifyPercent passes its argument there without storing it as a contribution.
 */
#include "combat/GameplayElementStat.h"

#include "engine/core/Log.h"

#include <algorithm>

GameplayElementStat::GameplayElementStat(float basePercent, float minValue, float maxValue, float minPercent,
                                         float maxPercent)
    : _basePercent(basePercent),
      _minPercent(minPercent),
      _maxPercent(maxPercent),
      _minValue(minValue),
      _maxValue(maxValue) {
    if (!(maxPercent > minPercent)) {
        engine::Log::Warning("Stat percent range [{}, {}] has no width; the stat stays at its minimum value {}",
                             minPercent, maxPercent, minValue);
    }
    // Silent because nobody can have subscribed before the constructor returns.
    UpdateFinalPercent(SumPercent(), true);
}

void GameplayElementStat::SetBasePercent(float percent) {
    _basePercent = percent;
    UpdateFinalPercent(SumPercent(), false);
}

void GameplayElementStat::SetUpgradePercent(float percent) {
    _upgradePercent = percent;
    UpdateFinalPercent(SumPercent(), false);
}

void GameplayElementStat::RelativelyUpdateFinalPercent(float effector, bool isAdditive) {
    // The new skill percent replaces the old one: 20 and then 30 leaves 30, not 50.
    _skillEffectorValue = isAdditive ? effector : 0.0f;
    UpdateFinalPercent(SumPercent(), false);
}

void GameplayElementStat::ModifyPercent(float newFinalPercent) { UpdateFinalPercent(newFinalPercent, false); }

void GameplayElementStat::ResetModifiers(bool isSilent) { UpdateFinalPercent(SumPercent(), isSilent); }

void GameplayElementStat::UpdateFinalPercent(float newFinalPercent, bool isSilent) {
    // Written as "not at least the minimum" so that a NaN percent lands on the minimum too.
    if (!(newFinalPercent >= _minPercent)) _finalPercent = _minPercent;
    else if (newFinalPercent > _maxPercent) _finalPercent = _maxPercent;
    else _finalPercent = newFinalPercent;

    const float width = _maxPercent - _minPercent;
    // The width test avoids a division by zero. With percents 0 to 200 and values 1 to 5, a final
    // percent of 50 normalizes to 0.25 and gives 2.
    const float normalized = width > 0.0f ? (_finalPercent - _minPercent) / width : 0.0f;
    _finalPercentNormalized = std::clamp(normalized, 0.0f, 1.0f);
    _finalValue = _minValue + (_maxValue - _minValue) * _finalPercentNormalized;

    // Raised last, so listeners read the finished percent and value.
    if (!isSilent) OnValueChanged.Raise(*this);
}
