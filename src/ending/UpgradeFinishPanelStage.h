#pragma once
// The last stage of the finish panel: the upgrades offered after a level (the items shown OnEnd)
// and a continue button that finishes the stage, and so the panel.

#include "economy/UpgradesPanel.h"
#include "engine/ui/Button.h"
#include "ending/FinishPanelStageBase.h"

class UpgradeFinishPanelStage : public FinishPanelStageBase {
public:
    engine::Ref<engine::Button> continueButton;
    engine::Ref<UpgradesPanel> upgradesPanel;

    void ContinueButtonClicked() { RequestStageFinish(false); }

    static void Describe(engine::TypeDescriptor<UpgradeFinishPanelStage>& d);

protected:
    void OnInitialize() override;
    void OnStartStage(bool instant, std::function<void()> revealStage) override;
};
