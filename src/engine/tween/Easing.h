#pragma once
// The easing curves tweens and sequences shape their progress with: the usual named family
// (In accelerates from rest, Out decelerates into the end, InOut does both) plus Linear.
// Every curve maps 0 exactly to 0 and 1 exactly to 1 (and anything beyond an end to that end);
// Back and Elastic overshoot in between, which is what the pop-in animations (OutBack) rely on.

#include "engine/reflect/EnumDescriptor.h"

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// By name ("OutCubic"), so content can author a curve.
void DescribeEnum(EnumDescriptor<Ease>& d);

class Easing {
public:
    // How far Back curves pull past their ends.
    static constexpr float DefaultOvershoot = 1.70158f;
    // Elastic curves: amplitude (at least 1) and period as a fraction of the tween.
    static constexpr float DefaultAmplitude = 1.0f;
    static constexpr float DefaultPeriod = 0.3f;

    // The curve at t in [0, 1]. `overshootOrAmplitude` is the Back overshoot or the Elastic
    // amplitude (negative: the default), `period` the Elastic period (0 or less: the default).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = 0.0f);
};

}  // namespace engine
