/*
 * Runs a finish stage from hidden to shown and back, leaving the moment of reveal to the derived
 * class. StartStage marks the stage active and hands the derived hook a callback; calling it shows
 * the stage and scales its children in, and the last one to land makes the stage usable.
 * RequestStageFinish fades the stage out, or skips the fade, and ends in OnStageFinish, which
 * tells the owner to move on. Initialize must come first, since it finds the canvas group and
 * records the scales that the animations use.
 */
#include "ending/FinishPanelStageBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"

#include <memory>

void FinishPanelStageBase::Initialize(::GameManager& gameManager) {
    _gameManager.Reset(&gameManager);
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    _canvasGroup.Reset(group ? group : &gameObject().AddComponent<engine::CanvasGroup>());
    // Cleared first, so a repeated Initialize does not list a child twice. The scales have to be
    // read before a reveal, which sets the children to zero.
    _originalAnimatedTransformScales.clear();
    for (auto& child : animatedTransforms) {
        if (engine::GameObject* object = child.get()) {
            _originalAnimatedTransformScales.emplace_back(child, object->transform().localScale());
        }
    }
    SetVisibility(false);
    _isInitialized = true;
    OnInitialize();
}

void FinishPanelStageBase::SetVisibility(bool isVisible) {
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    group->SetAlpha(isVisible ? 1.0f : 0.0f);
    group->SetInteractable(isVisible);
    group->SetBlocksRaycasts(isVisible);
}

void FinishPanelStageBase::StartStage(bool instant) {
    if (_isActive) return;
    // Set before the hook runs: if the hook finishes the stage at once, the flag that
    // RequestStageFinish clears is not set again afterwards.
    _isActive = true;
    OnStartStage(instant, [this] { RevealStage(); });
}

void FinishPanelStageBase::RevealStage() {
    _isStageEverPlayed = true;
    SetVisibility(true);
    // SetVisibility has just made the group usable; this takes that back until the scaling ends,
    // while touches are still caught by the stage.
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetInteractable(false);
    DoScaleChildObjectAnimated(true, [this] {
        if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetInteractable(true);
        OnScaleTweenCompleted.Raise();
    });
}

void FinishPanelStageBase::RequestStageFinish(bool instant) {
    OnBeforeRequestStageFinish();
    _isActive = false;
    // A stage that was never revealed has nothing on screen to fade, so it finishes within this
    // call, as an instant request does.
    if (!_isStageEverPlayed || instant) {
        CompletelyFinishThisStage();
        return;
    }
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetInteractable(false);
    DoFadePanelAnimated(false, [this] { CompletelyFinishThisStage(); });
}

void FinishPanelStageBase::CompletelyFinishThisStage() {
    // Despite its name the flag covers one show: it is reset here, so the next start begins as not
    // yet revealed. The state is settled before the event, because a listener may start another
    // stage from inside it.
    _isStageEverPlayed = false;
    SetVisibility(false);
    OnStageFinish.Raise(*this);
}

void FinishPanelStageBase::DoFadePanelAnimated(bool isReveal, std::function<void()> onComplete) {
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    // A reveal runs from 0 to 1 - 0 = 1, and a hide from 1 to 1 - 1 = 0.
    const float from = isReveal ? 0.0f : 1.0f;
    group->SetAlpha(from);
    engine::Tweens::Float(from, 1.0f - from, FadeDuration,
                          [ref = _canvasGroup](float alpha) {
                              if (engine::CanvasGroup* g = ref.get()) g->SetAlpha(alpha);
                          })
        .SetEase(engine::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete(std::move(onComplete));
}

void FinishPanelStageBase::DoScaleChildObjectAnimated(bool isReveal, std::function<void()> onComplete) {
    // Shared by the tween callbacks, which run after this method has returned. Living children are
    // counted before the first tween starts, so the count cannot reach zero while others are still
    // to be started.
    auto remaining = std::make_shared<std::size_t>(0);
    for (auto& [child, scale] : _originalAnimatedTransformScales) {
        if (child.alive()) ++*remaining;
    }
    if (*remaining == 0) {
        if (onComplete) onComplete();
        return;
    }
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (auto& [child, scale] : _originalAnimatedTransformScales) {
        engine::GameObject* object = child.get();
        if (!object) continue;
        const glm::vec3 target = isReveal ? scale : glm::vec3(0.0f);
        object->transform().SetLocalScale(isReveal ? glm::vec3(0.0f) : scale);
        engine::Tweens::Scale(object->transform(), target, ScaleDuration)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(engine::Random::Range(0.0f, MaxScaleDelay))
            .OnComplete([ref = child, target, remaining, done] {
                if (engine::GameObject* o = ref.get()) o->transform().SetLocalScale(target);
                if (--*remaining == 0 && *done) (*done)();
            });
    }
}

void FinishPanelStageBase::OnDestroy() {
    OnStageFinish.Clear();
    OnScaleTweenCompleted.Clear();
}

void FinishPanelStageBase::Describe(engine::TypeDescriptor<FinishPanelStageBase>& d) {
    d.Field("animatedTransforms", &FinishPanelStageBase::animatedTransforms);
}
