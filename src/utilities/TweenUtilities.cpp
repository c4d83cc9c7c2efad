/*
 * Builds animations from tweens on a transform, plus a colour fade on a graphic. Builders that
 * need the current pose read it when called and derive fixed targets from it, so a call made while
 * something else moves the object takes that passing pose as its base. Most sequences then go
 * through Finish, which appends the closing callback and the link to the object; the fade sets its
 * own link, and the rewarded button's sequence has neither.
 */
#include "utilities/TweenUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace {

using engine::Ease;
namespace Tweens = engine::Tweens;

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

// The common ending: the completion work, then the caller's callback; linked to the object and
// dropped when finished (the sequence dies by default once complete).
engine::Sequence Finish(engine::Sequence sequence, engine::Transform& target, std::function<void()> completion,
                        std::function<void()> onComplete) {
    // Either function may be empty, and calling an empty std::function throws, hence the checks.
    // The completion work comes first, so the caller's callback sees the final pose and can change
    // it without being overwritten.
    sequence.AppendCallback([completion = std::move(completion), onComplete = std::move(onComplete)] {
        if (completion) completion();
        if (onComplete) onComplete();
    });
    sequence.SetLink(target.gameObject());
    return sequence;
}

}  // namespace

engine::Tween TweenUtilities::DoFade(engine::Graphic& graphic, float alpha, float duration) {
    // The lambdas hold a Ref and test it at each call: with the graphic gone, the getter yields a
    // clear colour and the setter does nothing.
    engine::Ref<engine::Graphic> target(&graphic);
    return Tweens::Fade([target] { return target ? target->color() : engine::Color::Clear(); },
                        [target](engine::Color color) {
                            if (engine::Graphic* g = target.get()) g->SetColor(color);
                        },
                        alpha, duration)
        .SetLink(graphic.gameObject());
}

engine::Sequence TweenUtilities::DoGunRecoilLocal(engine::Transform& targetObject, float recoilAngle,
                                                  float recoilDistance, float duration,
                                                  std::function<void()> onComplete) {
    engine::Transform* target = &targetObject;
    // The rest pose is taken once, here. However often the sequence is replayed, it returns to
    // this pose, even if the object was moved in between.
    const glm::vec3 position = targetObject.localPosition();
    const glm::quat rotation = targetObject.localRotation();
    // Multiplying on the right tilts about the gun's own x axis. A positive angle there would dip
    // +z, the forward side, so the sign is flipped: with recoilAngle 10, forward rises by 10
    // degrees.
    const glm::quat kicked = rotation * glm::angleAxis(glm::radians(-recoilAngle), glm::vec3(1.0f, 0.0f, 0.0f));

    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::LocalRotate(targetObject, kicked, 0.4f * duration).SetEase(Ease::OutQuad))
        .Join(Tweens::LocalMove(targetObject, position - glm::vec3(0.0f, 0.0f, recoilDistance), 0.4f * duration)
                  .SetEase(Ease::OutQuad))
        .Append(Tweens::LocalRotate(targetObject, rotation, 0.6f * duration).SetEase(Ease::InOutCubic))
        .Join(Tweens::LocalMove(targetObject, position, 0.6f * duration).SetEase(Ease::InOutCubic));
    // The link kills the sequence before its object goes, so the callback's target is alive.
    sequence = Finish(sequence, targetObject, [target, position, rotation] {
        target->SetLocalPositionAndRotation(position, rotation);
    }, std::move(onComplete));
    sequence.Pause();
    return sequence;
}

engine::Sequence TweenUtilities::DoHover(engine::Transform& targetObject, float hoverDistance, float duration,
                                         std::function<void()> onLoopComplete) {
    const float half = hoverDistance * 0.5f;
    const glm::vec3 centre = targetObject.position();
    // Starting at the low point makes a pass end where it began, so the restarting loop has no
    // jump. With hoverDistance 1 and a centre height of 2, the object drops to 1.5 at once, then
    // moves between 1.5 and 2.5.
    targetObject.SetPosition(centre - WorldUp * half);
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Move(targetObject, centre + WorldUp * half, duration * 0.5f).SetEase(Ease::InOutSine))
        .Append(Tweens::Move(targetObject, centre - WorldUp * half, duration * 0.5f).SetEase(Ease::InOutSine));
    sequence = Finish(sequence, targetObject, {}, std::move(onLoopComplete));
    sequence.SetLoops(-1, engine::LoopType::Restart);
    return sequence;
}

engine::Sequence TweenUtilities::DoHoverAndTurn(engine::Transform& targetObject, float hoverDistance, float duration,
                                                std::function<void()> onLoopComplete) {
    const float half = hoverDistance * 0.5f;
    const glm::vec3 centre = targetObject.position();
    targetObject.SetPosition(centre - WorldUp * half);
    // 360 degrees more is the same orientation, for instance 30 and 390, so the rotation below
    // passes FastBeyond360 to get the whole turn.
    const glm::vec3 turned = targetObject.eulerAngles() + glm::vec3(0.0f, 360.0f, 0.0f);
    engine::Sequence sequence = Tweens::CreateSequence();
    // The descent is joined with a delay because an append would wait for the turn, which lasts
    // the full duration. With a duration of 2, the rise runs from 0 to 1, the descent from 1 to 2
    // and the turn from 0 to 2.
    sequence.Append(Tweens::Move(targetObject, centre + WorldUp * half, duration * 0.5f).SetEase(Ease::InOutSine))
        .Join(Tweens::Rotate(targetObject, turned, duration, Tweens::RotateMode::FastBeyond360).SetEase(Ease::Linear))
        .Join(Tweens::Move(targetObject, centre - WorldUp * half, duration * 0.5f)
                  .SetEase(Ease::InOutSine)
                  .SetDelay(duration * 0.5f));
    sequence = Finish(sequence, targetObject, {}, std::move(onLoopComplete));
    sequence.SetLoops(-1, engine::LoopType::Restart);
    return sequence;
}

engine::Sequence TweenUtilities::DoAppear(engine::Transform& targetObject, float targetSize, float duration,
                                          std::function<void()> onComplete) {
    engine::Sequence sequence = Tweens::CreateSequence();
    // Growth starts from whatever scale the object has. For targetSize 2 and duration 0.4 it
    // reaches 2.5 after 0.3 s and settles to 2 in the last 0.1 s.
    sequence.Append(Tweens::Scale(targetObject, targetSize * 1.25f, 0.75f * duration).SetEase(Ease::InCubic))
        .Append(Tweens::Scale(targetObject, targetSize, 0.25f * duration).SetEase(Ease::OutSine));
    return Finish(sequence, targetObject, {}, std::move(onComplete));
}

engine::Sequence TweenUtilities::DoDisappear(engine::Transform& targetObject, float duration,
                                             std::function<void()> onComplete) {
    engine::Transform* target = &targetObject;
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::Scale(targetObject, targetObject.localScale() * 1.3f, 0.25f * duration).SetEase(Ease::InCubic))
        .Append(Tweens::Scale(targetObject, 0.0f, 0.75f * duration).SetEase(Ease::OutCubic));
    return Finish(sequence, targetObject, [target] { target->SetLocalScale(glm::vec3(0.0f)); }, std::move(onComplete));
}

engine::Sequence TweenUtilities::DoPositiveFeedbackWithSize(engine::Transform& targetObject, float duration,
                                                            float scaleAmount, std::function<void()> onComplete) {
    engine::Transform* target = &targetObject;
    const float height = targetObject.localScale().y;
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence
        .Append(Tweens::ScaleAxis(targetObject, Tweens::Axis::Y, height * scaleAmount, 0.3f * duration)
                    .SetEase(Ease::InCubic))
        .Append(Tweens::ScaleAxis(targetObject, Tweens::Axis::Y, height, 0.7f * duration).SetEase(Ease::OutCubic));
    // Only y was kept, so x and z take its value too: a scale of (1, 2, 1) ends as (2, 2, 2).
    return Finish(sequence, targetObject, [target, height] { target->SetLocalScale(glm::vec3(height)); },
                  std::move(onComplete));
}

engine::Sequence TweenUtilities::DoNegativeFeedbackWithSize(engine::Transform& targetObject, float duration,
                                                            float strength, int vibrato,
                                                            std::function<void()> onComplete) {
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Tweens::ShakeScale(targetObject, duration, strength, vibrato, 60.0f, true));
    return Finish(sequence, targetObject, {}, std::move(onComplete));
}

std::optional<engine::Sequence> TweenUtilities::CreateRewardedButtonSequence(engine::RectTransform* rectTransform) {
    if (!rectTransform) return std::nullopt;
    engine::Transform& target = rectTransform->transform();
    const auto tilt = [&target](float degrees, float seconds) {
        return Tweens::LocalRotate(target, glm::vec3(0.0f, 0.0f, degrees), seconds);
    };
    engine::Sequence sequence = Tweens::CreateSequence();
    // The swings keep one speed: 8 degrees in 0.05 s, then 16 in 0.1 s. The targets are absolute,
    // so a pass ends at scale 1 and zero rotation whatever the button had before. One pass takes
    // 2.9 s, and its closing wait joins the next opening one into 2 s of rest.
    sequence.AppendInterval(1.0f)
        .Append(Tweens::Scale(target, 1.1f, 0.25f))
        .Append(tilt(-8.0f, 0.05f))
        .Append(tilt(8.0f, 0.1f))
        .Append(tilt(-8.0f, 0.1f))
        .Append(tilt(8.0f, 0.1f))
        .Append(tilt(0.0f, 0.05f))
        .Append(Tweens::Scale(target, 1.0f, 0.25f))
        .AppendInterval(1.0f);
    sequence.SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false);
    sequence.Pause();
    return sequence;
}
