#include "ending/UpgradeFinishPanelStage.h"

void UpgradeFinishPanelStage::OnInitialize() {
    if (engine::Button* button = continueButton.get()) {
        button->onClick.Subscribe(*this, [this] { ContinueButtonClicked(); });
    }
}

void UpgradeFinishPanelStage::OnStartStage(bool /*instant*/, std::function<void()> revealStage) {
    if (revealStage) revealStage();
}

void UpgradeFinishPanelStage::Describe(engine::TypeDescriptor<UpgradeFinishPanelStage>& d) {
    d.Base<FinishPanelStageBase>();
    d.Field("continueButton", &UpgradeFinishPanelStage::continueButton);
}
