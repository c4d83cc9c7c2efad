#pragma once
// The panel after every level (a death included): it plays its stages one after another and,
// when the last has finished, moves the game on to the next level. A decorative sun spins
// behind the stages while the panel is shown.

#include "ending/FinishPanelStageBase.h"
#include "ui/UIPanel.h"

#include <vector>

class FinishSuccessPanel : public UIPanel {
public:
    engine::Ref<engine::GameObject> chineseSun;
    // In play order.
    std::vector<engine::Ref<FinishPanelStageBase>> finishPanelStages;
    // Degrees per second.
    float chineseSunAngularSpeed = -15;

    int CurrentStageIndex() const { return _currentStageIndex; }
    FinishPanelStageBase* CurrentStage() const { return _currentStage.get(); }

    // The next stage, or the next level after the last.
    void StartNextStage();
    void AllStagesCompleted();

    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<FinishSuccessPanel>& d);

protected:
    void OnInitialize() override;
    void OnShowPanel() override;

private:
    int _currentStageIndex = -1;
    engine::Ref<FinishPanelStageBase> _currentStage;
};
