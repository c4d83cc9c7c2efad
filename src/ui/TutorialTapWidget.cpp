/*
 * Plays the tap demonstration as one looping tween sequence, built when the widget is enabled and
 * killed when it is disabled. The sequence animates only scale and alpha; LateUpdate copies the
 * hand's local position to the flash, so the two stay together even if the hand is moved. Both
 * images must be set, otherwise no sequence is built and LateUpdate does nothing.
 */
#include "ui/TutorialTapWidget.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "utilities/TweenUtilities.h"

namespace Kelvane::UI::Widgets {

namespace {

void SetAlpha(engine::Image& image, float alpha) { image.SetColor(image.color().WithAlpha(alpha)); }

}  // namespace

engine::RectTransform& TutorialTapWidget::RectTransform() {
    if (!_rectTransform) _rectTransform = &engine::RectTransform::Of(gameObject());
    return *_rectTransform;
}

void TutorialTapWidget::OnEnable() {
    engine::Image* hand = handImage.get();
    engine::Image* tap = tapImage.get();
    if (!hand || !tap) return;
    // Fixed starting values, whatever scale or alpha an earlier run left behind.
    hand->transform().SetLocalScale(glm::vec3(1.0f));
    tap->transform().SetLocalScale(glm::vec3(1.0f));
    SetAlpha(*tap, 0.0f);
    // Press and release take half of animationTime each. With the defaults one loop lasts 0.25 s
    // pause + 0.25 s press + 0.25 s release = 0.75 s.
    const float half = animationTime / 2.0f;
    engine::Ref<engine::Image> tapRef(tap);
    _tutorialSequence = engine::Tweens::CreateSequence();
    _tutorialSequence
        .AppendCallback([tapRef] {
            // Runs at the start of each loop: the burst ends at scale 2 and alpha 0, so the scale
            // must return to 1 before the next flash.
            if (!tapRef) return;
            SetAlpha(*tapRef, 0.0f);
            tapRef->transform().SetLocalScale(glm::vec3(1.0f));
        })
        .AppendInterval(pauseTime)
        .Append(engine::Tweens::Scale(hand->transform(), PressedHandScale, half))
        .AppendCallback([tapRef] {
            // Alpha jumps to 1 once the hand is fully pressed, which gives the fade that follows
            // something visible to start from.
            if (tapRef) SetAlpha(*tapRef, 1.0f);
        })
        .Append(TweenUtilities::DoFade(*tap, 0.0f, half).SetEase(engine::Ease::InCubic))
        .Join(engine::Tweens::Scale(tap->transform(), TapBurstScale, half))
        .Join(engine::Tweens::Scale(hand->transform(), 1.0f, half))
        .SetLoops(-1)
        .SetLink(gameObject());
}

void TutorialTapWidget::OnDisable() { _tutorialSequence.Kill(); }

void TutorialTapWidget::LateUpdate() {
    engine::Image* hand = handImage.get();
    engine::Image* tap = tapImage.get();
    if (hand && tap) tap->transform().SetLocalPosition(hand->transform().localPosition());
}

void TutorialTapWidget::Describe(engine::TypeDescriptor<TutorialTapWidget>& d) {
    d.Field("handImage", &TutorialTapWidget::handImage).Required();
    d.Field("tapImage", &TutorialTapWidget::tapImage).Required();
    d.Field("pauseTime", &TutorialTapWidget::pauseTime).Range(0, 10);
    d.Field("animationTime", &TutorialTapWidget::animationTime).Range(0, 10);
}

}  // namespace Kelvane::UI::Widgets
