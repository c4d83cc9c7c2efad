#pragma once
// Making tweens, and steering groups of them, in the active scene's TweenSystem: the calls game
// code uses.
//
//     Tweens::Scale(body, 1.0f, 0.4f).SetEase(Ease::OutBack).SetLink(body.gameObject());
//     Tweens::DelayedCall(1.0f, [this] { Finish(); });
//     Tweens::Kill(std::to_string(block.InstanceID()) + "BreakableFall", true);
//
// Every tween plays from the next frame, eases OutQuad (punches and shakes Linear), and dies
// when complete. Transform tweens die quietly with their object; tweens through a getter and
// setter should be linked (SetLink) to the object their functions reach into. With no
// TweenSystem in the active scene the calls warn once and return dead handles.

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string_view>
#include <type_traits>

namespace engine::Tweens {

// Fast turns the short way (a quaternion slerp); FastBeyond360 moves the Euler angles in a
// straight line, so (0, 720, 0) turns twice. Relative Fast rotations turn by the given angles
// about the local axes; relative FastBeyond360 ones add to the Euler angles.
enum class RotateMode { Fast, FastBeyond360 };
enum class Axis { X, Y, Z };

// ---- Transforms ----
Tween Move(Transform& transform, const glm::vec3& to, float duration);
Tween LocalMove(Transform& transform, const glm::vec3& to, float duration);
// One coordinate only; the other two stay free for other code.
Tween MoveAxis(Transform& transform, Axis axis, float to, float duration);
Tween LocalMoveAxis(Transform& transform, Axis axis, float to, float duration);
Tween Rotate(Transform& transform, const glm::quat& to, float duration);
Tween LocalRotate(Transform& transform, const glm::quat& to, float duration);
Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
// Local scale.
Tween Scale(Transform& transform, const glm::vec3& to, float duration);
Tween Scale(Transform& transform, float to, float duration);
Tween ScaleAxis(Transform& transform, Axis axis, float to, float duration);

// Punches swing out by `punch` and back, `vibrato` times a second, each swing smaller; with
// elasticity 1 they swing as far past the start, with 0 not at all. They end where they began.
// Local position, local scale, and local rotation in Euler degrees.
Tween PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Shakes jitter up to `strength` per axis, `vibrato` times a second, in a pattern drawn from
// engine::Random (so seeded runs repeat); randomness (0..180) roughens it; fadeOut calms it
// towards the end. They end where they began.
Tween ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

// ---- Anything with a getter and a setter ----
// For float, glm::vec2 (anchored positions), glm::vec3 and Color; T comes from `to`.
template <typename T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         const T& to, float duration);
// The alpha of a colour only, leaving its other channels to other code.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& punch,
            float duration, int vibrato = 10, float elasticity = 1.0f);
Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, float duration,
            const glm::vec3& strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
// A number from `from` to `to`, handed to `onValue` every frame.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

// `callback` after `delay` seconds of game time, or of real time with ignoreTimeScale.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

Sequence CreateSequence();

// ---- Groups (free-standing tweens and sequences; each returns how many it touched) ----
int Kill(int id, bool complete = false);
int Kill(std::string_view id, bool complete = false);
// The tweens made on this transform, and the sequences holding one.
int Kill(const Transform& target, bool complete = false);
int KillTarget(const void* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(int id);
int Complete(std::string_view id);
bool IsTweening(int id, bool alsoPlaying = false);
bool IsTweening(std::string_view id, bool alsoPlaying = false);
// Pre-makes room for this many tweens and sequences (the game asks for 500 and 500).
void SetCapacity(int tweens, int sequences);

}  // namespace engine::Tweens
