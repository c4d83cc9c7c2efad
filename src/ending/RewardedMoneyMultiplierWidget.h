#pragma once
// The bonus bar of the finish panel: five labels of multipliers (the highest in the middle) and
// a pointer that swings smoothly over them, there and back in pointerRotateDuration seconds. The
// multiplier under the pointer is the zone its angle from upright falls in: up to angleLimits[0]
// degrees the middle value, up to angleLimits[1] the second, beyond that the outer one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

class RewardedMoneyMultiplierWidget : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> pointerRotateTransform;
    // Left to right.
    std::vector<engine::Ref<engine::Text>> multiplierTexts;
    float pointerMaxRotateAngle = 27.0f;
    std::vector<float> angleLimits{8.0f, 17.0f, 27.0f};
    // The middle zone's first; the configuration replaces them.
    std::vector<float> multiplierValues{3.0f, 2.0f, 1.5f};
    float pointerRotateDuration = 3.0f;

    // Once: builds the swing (paused) and writes the labels.
    void Initialize();
    void SetPauseState(bool isPaused);
    void UpdateMultiplierTexts();
    // The multiplier under the pointer, from its angle.
    void CheckCurrentMultiplierValue();

    // The zone of a deviation from upright, in degrees (0 to 180).
    static float MultiplierForDeviation(float deviation, const std::vector<float>& angleLimits,
                                        const std::vector<float>& multiplierValues);
    // A local z rotation in degrees as a deviation from upright in [0, 180].
    static float DeviationFromUpright(float zDegrees);
    // "x" and a whole number when within 0.05 of one, else one decimal: 3 gives "x3", 1.5 "x1.5".
    static std::string FormatMultiplier(float value);

    bool IsInitialized() const { return _isInitialized; }
    bool IsPaused() const { return _isPaused; }
    float CurrentMultiplierValue() const { return _currentMultiplierValue; }

    // The multiplier under the pointer changed.
    engine::Event<float> OnCurrentMultiplierValueChanged;

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<RewardedMoneyMultiplierWidget>& d);

private:
    float ValueAt(std::size_t zone) const;

    bool _isInitialized = false;
    bool _isPaused = true;
    float _currentMultiplierValue = 1.0f;
    engine::Sequence _pointerSequence;
};
