/*
 * Connects the continue button and the upgrades panel when the stage is initialized, and reveals
 * the stage before showing the panel when it starts.
 */
#include "ending/UpgradeFinishPanelStage.h"

#include "game/GameManager.h"
#include "game/GameplayController.h"

void UpgradeFinishPanelStage::OnInitialize() {
    if (engine::Button* button = continueButton.get()) button->onClick.Subscribe(*this, [this] { ContinueButtonClicked(); });
    const ::GameManager* game = GameManager();
    const GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    UpgradesController* upgrades = gameplay ? gameplay->upgradesController.get() : nullptr;
    // The panel is initialized only if the whole chain from game manager to upgrades controller is
    // present.
    if (UpgradesPanel* panel = upgradesPanel.get(); panel && upgrades) panel->Initialize(*upgrades, false);
}

void UpgradeFinishPanelStage::OnStartStage(bool /*instant*/, std::function<void()> revealStage) {
    // Called at once, whether or not the start is instant.
    if (revealStage) revealStage();
    if (UpgradesPanel* panel = upgradesPanel.get()) {
        panel->Show();
        // Follows Show, so the widgets are refreshed on a panel already told to appear.
        panel->RefreshWidgetsActivity();
    }
}

void UpgradeFinishPanelStage::Describe(engine::TypeDescriptor<UpgradeFinishPanelStage>& d) {
    d.Base<FinishPanelStageBase>();
    d.Field("continueButton", &UpgradeFinishPanelStage::continueButton);
    d.Field("upgradesPanel", &UpgradeFinishPanelStage::upgradesPanel);
}
