/*
 * Turns linear progress into eased progress. Evaluate resolves the optional parameters, returns
 * the two ends exactly and then picks one formula per Ease, with the longer curves in helpers
 * above it. An Out curve is its In curve turned around, 1 - In(1 - t), and an InOut curve joins
 * two half-size copies that meet at 0.5. Nothing is stored between calls.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {
constexpr float Pi = 3.14159265358979f;

// sin(u * pi / 2) for u in [0, 1], to within 1e-7: the sine curves ease hovers and swings by
// the hundred every frame, and the library sine costs several times more.
float SinQuarter(float u) {
    // Taylor series up to x^11, nested to need few multiplications. The first dropped term,
    // x^13/13!, is about 6e-8 at x = pi/2; the error grows fast beyond that, so u must stay in [0,
    // 1].
    const float x = u * (Pi / 2.0f);
    const float x2 = x * x;
    return x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f +
                                                                        x2 * (1.0f / 362880.0f - x2 / 39916800.0f)))));
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // An amplitude below 1 would not reach the end value; the phase shift keeps the curve
    // passing through 1 at t = 1 for any amplitude at or above it.
    const float a = amplitude < 1.0f ? 1.0f : amplitude;
    // Amplitude 1 gives asin(1) = pi/2 and s = period / 4, so at the end the sine is -1 and the
    // result 1.
    const float s = period / (2.0f * Pi) * std::asin(1.0f / a);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * Pi) / period));
}

// Negative while t is below s / (s + 1): with s = 1.70158 it dips to about -0.1 near t = 0.42,
// then rises to 1.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Only Back and Elastic read these.
    const float back = overshootOrAmplitude >= 0.0f ? overshootOrAmplitude : DefaultOvershoot;
    // 0 counts as a given value, kept for Back and raised to 1 by InElastic; a negative one
    // selects the default.
    const float amplitude = overshootOrAmplitude >= 0.0f ? overshootOrAmplitude : DefaultAmplitude;
    const float p = period > 0.0f ? period : DefaultPeriod;
    // Exact ends, so that a finished tween sits exactly on its end value.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - SinQuarter(1.0f - t);
        case Ease::OutSine: return SinQuarter(t);
        // Each half rescales t to keep SinQuarter's argument in [0, 1]; t = 0.25 gives 0.5 * (1 -
        // 0.7071), about 0.146.
        case Ease::InOutSine: return t < 0.5f ? 0.5f * (1.0f - SinQuarter(1.0f - 2.0f * t)) : 0.5f * (1.0f + SinQuarter(2.0f * t - 1.0f));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            // u runs from -1 to 0. An odd power stays negative, hence the + 1, while the even
            // power in OutQuart is subtracted from 1.
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        // Near t = 0 this is still 2^-10, about 0.001; the early return supplies the exact 0.
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
        }
        case Ease::InBack: return InBack(t, back);
        case Ease::OutBack: return 1.0f - InBack(1.0f - t, back);
        case Ease::InOutBack:
            // Halving the curve would halve its dip too; the larger overshoot makes up for it, so
            // with the default the dip stays near -0.1.
            return t < 0.5f ? 0.5f * InBack(2.0f * t, back * 1.525f) : 1.0f - 0.5f * InBack(2.0f - 2.0f * t, back * 1.525f);
        case Ease::InElastic: return InElastic(t, amplitude, p);
        case Ease::OutElastic: return 1.0f - InElastic(1.0f - t, amplitude, p);
        case Ease::InOutElastic:
            // Each half fits a full elastic curve into half the time, so a period of 0.3 spans
            // 0.15 of the whole tween.
            return t < 0.5f ? 0.5f * InElastic(2.0f * t, amplitude, p)
                            : 1.0f - 0.5f * InElastic(2.0f - 2.0f * t, amplitude, p);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

// A new curve needs an entry here as well as a case in Evaluate, which returns t unchanged for a
// value it has no case for.
void DescribeEnum(EnumDescriptor<Ease>& d) {
    d.Value("Linear", Ease::Linear);
    d.Value("InSine", Ease::InSine);
    d.Value("OutSine", Ease::OutSine);
    d.Value("InOutSine", Ease::InOutSine);
    d.Value("InQuad", Ease::InQuad);
    d.Value("OutQuad", Ease::OutQuad);
    d.Value("InOutQuad", Ease::InOutQuad);
    d.Value("InCubic", Ease::InCubic);
    d.Value("OutCubic", Ease::OutCubic);
    d.Value("InOutCubic", Ease::InOutCubic);
    d.Value("InQuart", Ease::InQuart);
    d.Value("OutQuart", Ease::OutQuart);
    d.Value("InOutQuart", Ease::InOutQuart);
    d.Value("InQuint", Ease::InQuint);
    d.Value("OutQuint", Ease::OutQuint);
    d.Value("InOutQuint", Ease::InOutQuint);
    d.Value("InExpo", Ease::InExpo);
    d.Value("OutExpo", Ease::OutExpo);
    d.Value("InOutExpo", Ease::InOutExpo);
    d.Value("InCirc", Ease::InCirc);
    d.Value("OutCirc", Ease::OutCirc);
    d.Value("InOutCirc", Ease::InOutCirc);
    d.Value("InBack", Ease::InBack);
    d.Value("OutBack", Ease::OutBack);
    d.Value("InOutBack", Ease::InOutBack);
    d.Value("InElastic", Ease::InElastic);
    d.Value("OutElastic", Ease::OutElastic);
    d.Value("InOutElastic", Ease::InOutElastic);
    d.Value("InBounce", Ease::InBounce);
    d.Value("OutBounce", Ease::OutBounce);
    d.Value("InOutBounce", Ease::InOutBounce);
}

}  // namespace engine
