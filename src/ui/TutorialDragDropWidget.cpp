/*
 * Plays a looping drag-and-drop hint: the hand appears, presses, moves to the target and lets go.
 * OnEnable resets both images and builds the tween sequence, OnDisable kills it, and LateUpdate
 * keeps the tap image on the hand, since only the hand is moved by a tween.
 */
#include "ui/TutorialDragDropWidget.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "utilities/TweenUtilities.h"

namespace {

constexpr float PressedHandScale = 0.8f;

// Changes the alpha only, keeping the image's tint.
void SetAlpha(engine::Image& image, float alpha) { image.SetColor(image.color().WithAlpha(alpha)); }

}  // namespace

void TutorialDragDropWidget::Describe(engine::TypeDescriptor<TutorialDragDropWidget>& d) {
    d.Field("handImage", &TutorialDragDropWidget::handImage).Required();
    d.Field("tapImage", &TutorialDragDropWidget::tapImage).Required();
    d.Field("dropTarget", &TutorialDragDropWidget::dropTarget).Required();
    d.Field("pauseTime", &TutorialDragDropWidget::pauseTime).Range(0, 10);
    d.Field("tapAnimationTime", &TutorialDragDropWidget::tapAnimationTime).Range(0, 10);
    d.Field("moveAnimationTime", &TutorialDragDropWidget::moveAnimationTime).Range(0, 10);
}

// Looks the component up on first use and keeps the pointer for later calls.
engine::RectTransform& TutorialDragDropWidget::RectTransform() {
    if (!_rectTransform) _rectTransform = &engine::RectTransform::Of(gameObject());
    return *_rectTransform;
}

void TutorialDragDropWidget::OnEnable() {
    engine::Image* hand = handImage.get();
    engine::Image* tap = tapImage.get();
    if (!hand || !tap) return;
    // An earlier run may have been stopped halfway, so position, scale and alpha are put back
    // first.
    for (engine::Image* image : {hand, tap}) {
        image->transform().SetLocalPosition(glm::vec3(0.0f));
        image->transform().SetLocalScale(glm::vec3(1.0f));
        SetAlpha(*image, 0.0f);
    }
    const engine::GameObject* target = dropTarget.get();
    // The target's position is read once per enabling, so a target that moves later is not
    // followed. Without a target the hand presses and releases in place.
    const glm::vec3 to = target ? target->transform().position() : hand->transform().position();
    engine::Ref<engine::Image> handRef(hand);
    engine::Ref<engine::Image> tapRef(tap);
    engine::Ref<TutorialDragDropWidget> self(this);
    _tutorialSequence = engine::Tweens::CreateSequence();
    // The pauses add up to one pauseTime, so a cycle lasts pauseTime + 2 × tapAnimationTime +
    // moveAnimationTime: 2, 0.5 and 1 give 4 seconds. Each Join runs the tap image's fade
    // alongside the hand's scaling.
    _tutorialSequence
        .AppendCallback([handRef, tapRef] {
            if (!handRef || !tapRef) return;
            SetAlpha(*handRef, 1.0f);
            SetAlpha(*tapRef, 0.0f);
            tapRef->transform().SetLocalScale(glm::vec3(1.0f));
        })
        .AppendInterval(pauseTime * 0.35f)
        .Append(engine::Tweens::Scale(hand->transform(), PressedHandScale, tapAnimationTime).SetEase(engine::Ease::InCubic))
        .Join(TweenUtilities::DoFade(*tap, 1.0f, tapAnimationTime).SetEase(engine::Ease::InCubic))
        .AppendInterval(pauseTime * 0.15f)
        .Append(engine::Tweens::Move(hand->transform(), to, moveAnimationTime).SetEase(engine::Ease::OutSine))
        .AppendInterval(pauseTime * 0.15f)
        .Append(engine::Tweens::Scale(hand->transform(), 1.0f, tapAnimationTime).SetEase(engine::Ease::InCubic))
        .Join(TweenUtilities::DoFade(*tap, 0.0f, tapAnimationTime).SetEase(engine::Ease::InCubic))
        .AppendInterval(pauseTime * 0.35f)
        .AppendCallback([self] {
            if (TutorialDragDropWidget* widget = self.get()) widget->OnCycleComplete.Raise();
        })
        .SetLoops(-1)
        .SetLink(gameObject());
}

void TutorialDragDropWidget::OnDisable() { _tutorialSequence.Kill(); }

void TutorialDragDropWidget::LateUpdate() {
    engine::Image* hand = handImage.get();
    engine::Image* tap = tapImage.get();
    // Copies local positions, so the two images coincide only if their parents share the same
    // frame.
    if (hand && tap) tap->transform().SetLocalPosition(hand->transform().localPosition());
}
