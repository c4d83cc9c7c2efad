#pragma once
// Ready-made tween sequences for scene objects: gun recoil, hovering pickups, pop-ins and
// pop-outs, squash and shake feedback, fades of UI graphics, and the rewarded button's attention
// wiggle.
//
// Unless said otherwise a builder links its sequence to the animated object (destroying the
// object kills the sequence without running its completion), lets it die when finished, starts
// it and returns it; its last step restores what the animation promises and then runs the
// caller's callback, when one is given.

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <optional>

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

class TweenUtilities {
public:
    // Alive (not killed, not finished and gone) and playing now (not paused).
    template <typename T>
    static bool IsActiveAndPlaying(const engine::TweenHandle<T>& tweener) {
        return tweener.IsActive() && tweener.IsPlaying();
    }

    // The muzzle kicks up by recoilAngle degrees and the gun slides back recoilDistance along
    // its parent's forward in 40 % of the duration, then eases back; the gun ends exactly where
    // it started. Built but not started: the caller plays it (or restarts it for each shot).
    static engine::Sequence DoGunRecoilLocal(engine::Transform& targetObject, float recoilAngle, float recoilDistance,
                                             float duration, std::function<void()> onComplete = {});
    // Up and down by hoverDistance around the current position, for ever; onLoopComplete after
    // every loop.
    static engine::Sequence DoHover(engine::Transform& targetObject, float hoverDistance, float duration,
                                    std::function<void()> onLoopComplete = {});
    // The same with a full turn about world up per loop.
    static engine::Sequence DoHoverAndTurn(engine::Transform& targetObject, float hoverDistance, float duration,
                                           std::function<void()> onLoopComplete = {});
    // Grows past targetSize and settles on it.
    static engine::Sequence DoAppear(engine::Transform& targetObject, float targetSize, float duration,
                                     std::function<void()> onComplete = {});
    // Swells a little, then shrinks to exactly nothing.
    static engine::Sequence DoDisappear(engine::Transform& targetObject, float duration,
                                        std::function<void()> onComplete = {});
    // Stretches the height by scaleAmount and back; ends uniformly scaled by the starting height.
    static engine::Sequence DoPositiveFeedbackWithSize(engine::Transform& targetObject, float duration,
                                                       float scaleAmount, std::function<void()> onComplete = {});
    // A fading scale shake.
    static engine::Sequence DoNegativeFeedbackWithSize(engine::Transform& targetObject, float duration, float strength,
                                                       int vibrato, std::function<void()> onComplete = {});
    // The graphic's alpha to `alpha`, its other channels left to other code; linked to the
    // graphic's object, not started by itself beyond the tween's usual next-frame start.
    static engine::Tween DoFade(engine::Graphic& graphic, float alpha, float duration);
    // Wait, swell, wiggle, settle, wait, for ever. Not linked, not started and kept when done:
    // the caller owns it. Nothing without a target.
    static std::optional<engine::Sequence> CreateRewardedButtonSequence(engine::RectTransform* rectTransform);
};
