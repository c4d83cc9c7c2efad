#pragma once
// The last stage of the finish panel: the upgrades between levels and a continue button that
// finishes the stage (and so the panel). Until the upgrades panel exists the stage shows the
// continue button alone.

#include "engine/ui/Button.h"
#include "ending/FinishPanelStageBase.h"

class UpgradeFinishPanelStage : public FinishPanelStageBase {
public:
    engine::Ref<engine::Button> continueButton;

    void ContinueButtonClicked() { RequestStageFinish(false); }

    static void Describe(engine::TypeDescriptor<UpgradeFinishPanelStage>& d);

protected:
    void OnInitialize() override;
    void OnStartStage(bool instant, std::function<void()> revealStage) override;
};
