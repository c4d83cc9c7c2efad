#pragma once
// One stage of the finish-success panel. Started, it reveals itself — visible at once, its
// animated children scaling in one by one with an overshoot, usable when the last has landed —
// and waits for the player; asked to finish, it fades out (unless instant or never revealed)
// and reports that it has completely finished. A stage can be started again on the next show.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/glm.hpp>

#include <functional>
#include <utility>
#include <vector>

class GameManager;

class FinishPanelStageBase : public engine::Component {
public:
    static constexpr float FadeDuration = 0.25f;
    static constexpr float ScaleDuration = 0.5f;
    static constexpr float MaxScaleDelay = 0.3f;

    // The children that scale in.
    std::vector<engine::Ref<engine::GameObject>> animatedTransforms;

    // Records the children's scales and hides the stage, then OnInitialize.
    void Initialize(::GameManager& gameManager);
    // Visible, usable and catching touches, or none of these.
    void SetVisibility(bool isVisible);
    // Nothing when already active.
    void StartStage(bool instant);
    void RequestStageFinish(bool instant);
    void CompletelyFinishThisStage();
    // Alpha from 0 to 1 (reveal) or 1 to 0 over FadeDuration, linearly.
    void DoFadePanelAnimated(bool isReveal, std::function<void()> onComplete);
    // Every animated child from zero to its recorded scale (reveal) or back, each after its own
    // random delay; `onComplete` after the last.
    void DoScaleChildObjectAnimated(bool isReveal, std::function<void()> onComplete);

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    bool IsStageEverPlayed() const { return _isStageEverPlayed; }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }
    ::GameManager* GameManager() const { return _gameManager.get(); }

    engine::Event<FinishPanelStageBase&> OnStageFinish;
    engine::Event<> OnScaleTweenCompleted;

    void OnDestroy() override;

    static void Describe(engine::TypeDescriptor<FinishPanelStageBase>& d);

protected:
    virtual void OnInitialize() = 0;
    // Calls `revealStage` when the stage begins to show.
    virtual void OnStartStage(bool instant, std::function<void()> revealStage) = 0;
    virtual void OnBeforeRequestStageFinish() {}

    void RevealStage();

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<::GameManager> _gameManager;
    std::vector<std::pair<engine::Ref<engine::GameObject>, glm::vec3>> _originalAnimatedTransformScales;
    bool _isInitialized = false;
    bool _isActive = false;
    bool _isStageEverPlayed = false;
};
