#pragma once
// The screen panel over a mini game, with an exit button that ends the mini game as its play
// button does (the gameplay controller's forced end). The button works under the same rule as
// the play button — every slot filled, or no card left on the table — checked every frame
// against the mini game being played. The gameplay panel shows it for the mini-game stage.

#include "engine/core/Ref.h"
#include "ui/UIPanel.h"

namespace engine {
class Button;
}  // namespace engine

class GameplayController;

class MiniGamePanel : public UIPanel {
public:
    // Authored.
    engine::Ref<engine::Button> miniGameExitButton;

    void Update() override;

    static void Describe(engine::TypeDescriptor<MiniGamePanel>& d);

protected:
    // Listens to the exit button (not interactable yet), takes the gameplay controller and
    // hides the panel.
    void OnInitialize() override;

private:
    void MiniGameExitButton_OnClick();

    engine::Ref<GameplayController> _gameplayController;
};
