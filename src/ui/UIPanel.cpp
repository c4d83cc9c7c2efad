/*
 * Switches a panel on and off through a single canvas group and announces each switch. ShowPanel
 * and HidePanel set the flag, run the virtual hook and then raise the event, so listeners find the
 * panel already switched. Neither looks at the current state, so a repeated call runs the hook and
 * raises the event again.
 */
#include "ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "ui/UiStyle.h"

void UIPanel::Initialize(::GameManager& gameManager) {
    // Both fields are set before the hook, so an OnInitialize override can already use
    // GameManager().
    _gameManager.Reset(&gameManager);
    _isInitialized = true;
    OnInitialize();
}

void UIPanel::ShowPanel() {
    _isShown = true;
    OnShowPanel();
    OnPanelShown.Raise();
}

void UIPanel::HidePanel() {
    _isShown = false;
    OnHidePanel();
    OnPanelHidden.Raise();
}

void UIPanel::OnShowPanel() {
    engine::CanvasGroup& group = canvasGroup();
    group.SetAlpha(1);
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    if (engine::GameObject* target = popInTarget.get()) {
        engine::Transform& content = target->transform();
        // Each show starts again from the small scale, whatever scale the content had before.
        content.SetLocalScale(glm::vec3(UiStyle::PopInFromScale));
        engine::Tweens::Scale(content, 1.0f, UiStyle::PopInDuration).SetEase(engine::Ease::OutBack);
    }
}

void UIPanel::OnHidePanel() {
    engine::CanvasGroup& group = canvasGroup();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
}

engine::CanvasGroup& UIPanel::canvasGroup() {
    if (engine::CanvasGroup* group = _canvasGroup.get()) return *group;
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    // Kept for later calls, so the component is searched for again only when the reference is
    // empty.
    _canvasGroup.Reset(group);
    return *group;
}

void UIPanel::Describe(engine::TypeDescriptor<UIPanel>& d) { d.Field("popInTarget", &UIPanel::popInTarget); }
