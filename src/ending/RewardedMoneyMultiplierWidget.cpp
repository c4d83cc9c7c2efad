/*
 * Swings a pointer back and forth with a looping tween and turns its angle into a multiplier.
 * Initialize builds the swing paused, and SetPauseState starts and stops it. Every Update reads
 * the pointer's real rotation, reduces it to a deviation from upright, looks up the zone and
 * raises the event only when the value changes. The tween therefore knows nothing of multipliers,
 * and the value follows whatever angle the pointer has.
 */
#include "ending/RewardedMoneyMultiplierWidget.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "utilities/GenericUtilities.h"

#include <cmath>

void RewardedMoneyMultiplierWidget::Describe(engine::TypeDescriptor<RewardedMoneyMultiplierWidget>& d) {
    d.Field("pointerRotateTransform", &RewardedMoneyMultiplierWidget::pointerRotateTransform);
    d.Field("multiplierTexts", &RewardedMoneyMultiplierWidget::multiplierTexts);
    d.Field("pointerMaxRotateAngle", &RewardedMoneyMultiplierWidget::pointerMaxRotateAngle).Range(0, 90);
    d.Field("angleLimits", &RewardedMoneyMultiplierWidget::angleLimits);
    d.Field("multiplierValues", &RewardedMoneyMultiplierWidget::multiplierValues);
    d.Field("pointerRotateDuration", &RewardedMoneyMultiplierWidget::pointerRotateDuration).Range(0.01, 60);
}

void RewardedMoneyMultiplierWidget::Initialize() {
    if (_isInitialized) return;
    if (engine::GameObject* pointer = pointerRotateTransform.get()) {
        engine::Transform& turn = pointer->transform();
        // The swing starts at the same angle as its second half ends on, so the endless loop has
        // no jump. A duration of 3 gives 1.5 seconds each way.
        turn.SetLocalEulerAngles({0.0f, 0.0f, pointerMaxRotateAngle});
        const float half = pointerRotateDuration * 0.5f;
        _pointerSequence = engine::Tweens::CreateSequence();
        _pointerSequence.Append(engine::Tweens::LocalRotate(turn, glm::vec3(0.0f, 0.0f, -pointerMaxRotateAngle), half)
                                    .SetEase(engine::Ease::InOutQuad))
            .Append(engine::Tweens::LocalRotate(turn, glm::vec3(0.0f, 0.0f, pointerMaxRotateAngle), half)
                        .SetEase(engine::Ease::InOutQuad))
            .SetLoops(-1)
            .SetLink(gameObject());
        _pointerSequence.Pause();
    }
    _isPaused = true;
    UpdateMultiplierTexts();
    // Set before the check below, which returns at once while the widget is not initialized. That
    // check can already raise the event: at 27 degrees the default values give 1.5, not the
    // initial 1.
    _isInitialized = true;
    CheckCurrentMultiplierValue();
}

void RewardedMoneyMultiplierWidget::SetPauseState(bool isPaused) {
    if (!_isInitialized) return;
    _isPaused = isPaused;
    if (isPaused) {
        _pointerSequence.Pause();
    } else {
        _pointerSequence.Play();
    }
}

float RewardedMoneyMultiplierWidget::ValueAt(std::size_t zone) const {
    if (multiplierValues.empty()) return 1.0f;
    // A short list repeats its last value: with only two values the outer labels show the second.
    return multiplierValues[std::min(zone, multiplierValues.size() - 1)];
}

std::string RewardedMoneyMultiplierWidget::FormatMultiplier(float value) {
    return "x" + GenericUtilities::GetSingleDigitSafeFormatString(value);
}

void RewardedMoneyMultiplierWidget::UpdateMultiplierTexts() {
    // Outer, second, middle, second, outer; the middle reads its bare number.
    static constexpr std::size_t zoneOfLabel[] = {2, 1, 0, 1, 2};
    // The bound of 5 matches the zone table; further labels are left untouched.
    for (std::size_t i = 0; i < multiplierTexts.size() && i < 5; ++i) {
        engine::Text* label = multiplierTexts[i].get();
        if (!label) continue;
        const float value = ValueAt(zoneOfLabel[i]);
        label->SetText(i == 2 ? GenericUtilities::GetSingleDigitSafeFormatString(value) : FormatMultiplier(value));
    }
}

float RewardedMoneyMultiplierWidget::DeviationFromUpright(float zDegrees) {
    // fmod keeps the sign, so negative angles need a full turn added. Both -27 and 333 end up as
    // 27, which makes the two sides of the swing count alike.
    float angle = std::fmod(zDegrees, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle > 180.0f ? 360.0f - angle : angle;
}

float RewardedMoneyMultiplierWidget::MultiplierForDeviation(float deviation, const std::vector<float>& limits,
                                                            const std::vector<float>& values) {
    if (values.empty()) return 1.0f;
    // The first limit that fits wins, so the limits must ascend. With limits 8, 17 and 27, a
    // deviation of 8 still takes the first value and 10 takes the second.
    for (std::size_t zone = 0; zone < limits.size() && zone < values.size(); ++zone) {
        if (deviation <= limits[zone]) return values[zone];
    }
    // Past the last limit the third value applies, or the last one when there are fewer. A pointer
    // that rounding puts slightly beyond 27 degrees so keeps the outer value.
    return values[std::min<std::size_t>(2, values.size() - 1)];
}

void RewardedMoneyMultiplierWidget::CheckCurrentMultiplierValue() {
    if (!_isInitialized) return;
    const engine::GameObject* pointer = pointerRotateTransform.get();
    // Without a pointer the deviation is 0, which selects the first zone as long as its limit is
    // not negative.
    const float deviation = pointer ? DeviationFromUpright(pointer->transform().localEulerAngles().z) : 0.0f;
    const float value = MultiplierForDeviation(deviation, angleLimits, multiplierValues);
    if (GenericUtilities::Approximately(value, _currentMultiplierValue)) return;
    // Stored before the event is raised, so a handler that reads CurrentMultiplierValue gets the
    // new value.
    _currentMultiplierValue = value;
    OnCurrentMultiplierValueChanged.Raise(value);
}

void RewardedMoneyMultiplierWidget::Update() { CheckCurrentMultiplierValue(); }

void RewardedMoneyMultiplierWidget::OnDestroy() { OnCurrentMultiplierValueChanged.Clear(); }
