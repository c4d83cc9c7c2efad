/*
 * Copies the state of the latest entered mini game onto an exit button every frame while the panel
 * is shown, and turns a click into a forced end through the gameplay controller. The controller is
 * looked up once, in OnInitialize; without it the button stays not interactable and a click ends
 * nothing.
 */
#include "minigame/MiniGamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "minigame/ChipMiniGame.h"

void MiniGamePanel::Describe(engine::TypeDescriptor<MiniGamePanel>& d) {
    d.Base<UIPanel>();
    d.Field("miniGameExitButton", &MiniGamePanel::miniGameExitButton);
}

void MiniGamePanel::OnInitialize() {
    if (engine::Button* button = miniGameExitButton.get()) {
        button->onClick.Subscribe(*this, [this] { MiniGameExitButton_OnClick(); });
        button->SetInteractable(false);
    }
    ::GameManager* manager = GameManager();
    _gameplayController.Reset(manager ? manager->gameplayController.get() : nullptr);
    HidePanel();
}

void MiniGamePanel::Update() {
    engine::Button* button = miniGameExitButton.get();
    GameplayController* gameplay = _gameplayController.get();
    if (!button || !IsShown() || !gameplay) return;
    const auto& entered = gameplay->EnteredMiniGamesList();
    // The last entry counts as the mini game being played; an empty list gives null, which
    // switches the button off below.
    const ChipMiniGame* miniGame = entered.empty() ? nullptr : entered.back().get();
    button->SetInteractable(miniGame && miniGame->IsActive() && miniGame->IsReadyToPlay());
}

void MiniGamePanel::MiniGameExitButton_OnClick() {
    // Tweens on the button's transform are ended before the forced exit starts.
    if (engine::Button* button = miniGameExitButton.get()) engine::Tweens::Kill(button->transform());
    if (GameplayController* gameplay = _gameplayController.get()) gameplay->ForceExitMiniGameRoutine();
}
