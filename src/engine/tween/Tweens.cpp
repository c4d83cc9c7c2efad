/*
 * Builds tweens from plain calls and hands them to the current TweenSystem. Creation calls pack a
 * target and an end value into a TweenValue, and Make registers it with the system and wraps the
 * result in a Tween handle. The kill, complete and query calls forward straight to the system.
 * Without a system, Make gives an empty handle, counts are 0 and queries are false.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Vibration.h"

#include <utility>

namespace engine::Tweens {
namespace {
using Property = TweenValue::Property;
using Motion = TweenValue::Motion;

// The flag is static, so the warning appears once per run, even if several scenes lack a system.
// Callers still get null each time and must handle it.
TweenSystem* System() {
    TweenSystem* system = TweenSystem::Current();
    static bool warned = false;
    if (!system && !warned) {
        warned = true;
        Log::Warning("No TweenSystem in the active scene: tweens and delayed calls do nothing");
    }
    return system;
}

Tween Make(TweenValue value, float duration, Ease ease = Ease::OutQuad) {
    TweenSystem* system = System();
    if (!system) return {};
    Tween tween(*system, system->CreateTween(std::move(value), duration));
    // OutQuad is skipped, which relies on a new tween already having that ease; the default here
    // and the system's have to change together.
    if (ease != Ease::OutQuad) tween.SetEase(ease);
    return tween;
}

int ChannelOf(Axis axis) { return static_cast<int>(axis); }

// For Axis y and value 5 this gives (0, 5, 0). The zeros are never applied, because callers pass
// the same axis as the channel and Capture replaces the unowned components with the current ones.
glm::vec3 OnAxis(Axis axis, float value) {
    glm::vec3 v(0.0f);
    v[ChannelOf(axis)] = value;
    return v;
}

Tween Vibrate(Transform& transform, Property property, Motion motion, const glm::vec3& amount, float duration,
              int vibrato, float spread, bool fadeOut) {
    // Checked before the seed is drawn, so a shake without a system leaves the random sequence
    // untouched.
    if (!System()) return {};
    const std::uint32_t seed = motion == Motion::Shake ? Random::NextUInt() : 0u;
    // The segment count is fixed here from the duration given at creation. Linear hands the
    // vibration plain progress; Make's default OutQuad would crowd the swings towards the start.
    return Make(TweenValue::Vibrated(transform, property, motion, amount, Vibration::SegmentCount(vibrato, duration),
                                     spread, fadeOut, seed),
                duration, Ease::Linear);
}

// The modes part ways at large angles. From 0 to 720 about y, FastBeyond360 lerps the Euler
// degrees and makes two full turns, while the quaternion path sees 720 as no turn at all and
// otherwise goes the short way.
Tween Turn(Transform& transform, Property property, const glm::vec3& euler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return Make(TweenValue::Transformed(transform, property, euler), duration);
    return Make(TweenValue::Turned(transform, property, Transform::EulerToQuat(euler)), duration);
}
}  // namespace

Tween Move(Transform& transform, const glm::vec3& to, float duration) {
    return Make(TweenValue::Transformed(transform, Property::Position, to), duration);
}

Tween LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return Make(TweenValue::Transformed(transform, Property::LocalPosition, to), duration);
}

Tween MoveAxis(Transform& transform, Axis axis, float to, float duration) {
    return Make(TweenValue::Transformed(transform, Property::Position, OnAxis(axis, to), ChannelOf(axis)), duration);
}

Tween LocalMoveAxis(Transform& transform, Axis axis, float to, float duration) {
    return Make(TweenValue::Transformed(transform, Property::LocalPosition, OnAxis(axis, to), ChannelOf(axis)),
                duration);
}

Tween Rotate(Transform& transform, const glm::quat& to, float duration) {
    return Make(TweenValue::Turned(transform, Property::Rotation, to), duration);
}

Tween LocalRotate(Transform& transform, const glm::quat& to, float duration) {
    return Make(TweenValue::Turned(transform, Property::LocalRotation, to), duration);
}

Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Turn(transform, Property::Rotation, eulerDegrees, duration, mode);
}

Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Turn(transform, Property::LocalRotation, eulerDegrees, duration, mode);
}

Tween Scale(Transform& transform, const glm::vec3& to, float duration) {
    return Make(TweenValue::Transformed(transform, Property::LocalScale, to), duration);
}

Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, glm::vec3(to), duration); }

Tween ScaleAxis(Transform& transform, Axis axis, float to, float duration) {
    return Make(TweenValue::Transformed(transform, Property::LocalScale, OnAxis(axis, to), ChannelOf(axis)), duration);
}

// Transform punches work on local values, so a moving parent carries the vibration along. The
// final false is fadeOut, which only shakes read.
Tween PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Vibrate(transform, Property::LocalPosition, Motion::Punch, punch, duration, vibrato, elasticity, false);
}

Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Vibrate(transform, Property::LocalScale, Motion::Punch, punch, duration, vibrato, elasticity, false);
}

Tween PunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Vibrate(transform, Property::LocalRotation, Motion::Punch, punch, duration, vibrato, elasticity, false);
}

Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Vibrate(transform, Property::LocalPosition, Motion::Shake, strength, duration, vibrato, randomness, fadeOut);
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Vibrate(transform, Property::LocalScale, Motion::Shake, strength, duration, vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Vibrate(transform, Property::LocalRotation, Motion::Shake, strength, duration, vibrato, randomness, fadeOut);
}

// type_identity_t keeps the functions out of deduction, so lambdas convert to std::function and T
// comes from `to` alone. A float tween therefore needs 1.0f: a plain 1 would make T int, which has
// no instantiation below.
template <typename T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         const T& to, float duration) {
    return Make(TweenValue::Custom<T>({std::move(getter), std::move(setter)}, to), duration);
}

template Tween To<float>(std::function<float()>, std::function<void(float)>, const float&, float);
template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, const glm::vec2&, float);
template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, const glm::vec3&, float);
template Tween To<Color>(std::function<Color()>, std::function<void(Color)>, const Color&, float);

Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    // Channel 3 owns the alpha alone, so the black in this end colour never shows: each write
    // takes the current colour from the getter and replaces only its alpha.
    return Make(TweenValue::Custom<Color>({std::move(getter), std::move(setter)}, Color(0, 0, 0, alpha), 3), duration);
}

Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& punch,
            float duration, int vibrato, float elasticity) {
    return Make(TweenValue::VibratedCustom({std::move(getter), std::move(setter)}, Motion::Punch, punch,
                                           Vibration::SegmentCount(vibrato, duration), elasticity, false, 0u),
                duration, Ease::Linear);
}

Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, float duration,
            const glm::vec3& strength, int vibrato, float randomness, bool fadeOut) {
    // Make checks again, but by then its arguments, the random seed among them, would already have
    // been evaluated.
    if (!System()) return {};
    return Make(TweenValue::VibratedCustom({std::move(getter), std::move(setter)}, Motion::Shake, strength,
                                           Vibration::SegmentCount(vibrato, duration), randomness, fadeOut,
                                           Random::NextUInt()),
                duration, Ease::Linear);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns a constant, so the tween starts at `from` whenever Capture runs. With no
    // channel set, Apply doesn't call the getter again and onValue simply receives the values.
    return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // An empty TweenValue has Property::None, so Capture and Apply return at once and the delay is
    // simply the tween's duration.
    Tween tween = Make(TweenValue(), delay, Ease::Linear);
    return tween.SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

Sequence CreateSequence() {
    TweenSystem* system = System();
    return system ? Sequence(*system, system->CreateSequence()) : Sequence();
}

int Kill(int id, bool complete) {
    TweenSystem* system = System();
    return system ? system->Kill(id, complete) : 0;
}

int Kill(std::string_view id, bool complete) {
    TweenSystem* system = System();
    return system ? system->Kill(id, complete) : 0;
}

// Passes the address that TweenValue stores as its target; values built from a getter and setter
// store none there.
int Kill(const Transform& target, bool complete) { return KillTarget(&target, complete); }

int KillTarget(const void* target, bool complete) {
    TweenSystem* system = System();
    return system ? system->KillTarget(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenSystem* system = System();
    return system ? system->KillAll(complete) : 0;
}

int Complete(int id) {
    TweenSystem* system = System();
    return system ? system->Complete(id) : 0;
}

int Complete(std::string_view id) {
    TweenSystem* system = System();
    return system ? system->Complete(id) : 0;
}

bool IsTweening(int id, bool alsoPlaying) {
    const TweenSystem* system = System();
    return system && system->IsTweening(id, alsoPlaying);
}

bool IsTweening(std::string_view id, bool alsoPlaying) {
    const TweenSystem* system = System();
    return system && system->IsTweening(id, alsoPlaying);
}

void SetCapacity(int tweens, int sequences) {
    // Without a system the request is dropped, not remembered for a later one, so this has to be
    // called once the system exists.
    if (TweenSystem* system = System()) system->SetCapacity(tweens, sequences);
}

}  // namespace engine::Tweens
