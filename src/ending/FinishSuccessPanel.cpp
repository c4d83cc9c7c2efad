/*
 * Plays the stages of the success panel as a chain. Showing the panel resets the index and starts
 * the first stage; from then on each stage's finish event calls StartNextStage, and running past
 * the end of the list tells the game manager to finish the level.
 */
#include "ending/FinishSuccessPanel.h"

#include "engine/core/Time.h"
#include "game/GameManager.h"

void FinishSuccessPanel::OnInitialize() {
    for (auto& ref : finishPanelStages) {
        FinishPanelStageBase* stage = ref.get();
        if (!stage) continue;
        stage->Initialize(*GameManager());
        stage->OnStageFinish.Subscribe(*this, [this](FinishPanelStageBase&) { StartNextStage(); });
    }
}

void FinishSuccessPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // StartNextStage increments before it reads, so -1 makes the first stage index 0.
    _currentStageIndex = -1;
    StartNextStage();
}

void FinishSuccessPanel::StartNextStage() {
    ++_currentStageIndex;
    const auto index = static_cast<std::size_t>(_currentStageIndex);
    // With two stages, indices 0 and 1 play and index 2 ends the chain; an empty list ends it at
    // once.
    FinishPanelStageBase* stage = index < finishPanelStages.size() ? finishPanelStages[index].get() : nullptr;
    // Stored before StartStage, since a stage that finishes immediately re-enters this method and
    // sets a later stage.
    _currentStage.Reset(stage);
    if (stage) {
        stage->StartStage(false);
        return;
    }
    AllStagesCompleted();
}

void FinishSuccessPanel::AllStagesCompleted() {
    if (::GameManager* manager = GameManager()) manager->FullyFinishGameplay();
}

void FinishSuccessPanel::LateUpdate() {
    if (!IsShown()) return;
    if (engine::GameObject* sun = chineseSun.get()) sun->transform().Rotate({0.0f, 0.0f, chineseSunAngularSpeed * engine::Time::deltaTime()});
}

void FinishSuccessPanel::Describe(engine::TypeDescriptor<FinishSuccessPanel>& d) {
    d.Base<UIPanel>();
    d.Field("chineseSun", &FinishSuccessPanel::chineseSun);
    d.Field("finishPanelStages", &FinishSuccessPanel::finishPanelStages);
    d.Field("chineseSunAngularSpeed", &FinishSuccessPanel::chineseSunAngularSpeed);
}
