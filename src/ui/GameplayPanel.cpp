#include "ui/GameplayPanel.h"

#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "squad/SkillManager.h"
#include "squad/SkillSetPanel.h"

void GameplayPanel::Describe(engine::TypeDescriptor<GameplayPanel>& d) {
    d.Base<UIPanel>();
    d.Field("skillSetPanel", &GameplayPanel::skillSetPanel);
}

void GameplayPanel::OnInitialize() {
    ::GameManager* game = GameManager();
    GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    if (!gameplay) return;
    gameplay->OnGameplayStageChanged.Subscribe(*this, [this](GameplayStage stage) { GameplayController_OnGameplayStageChanged(stage); });
    SkillSetPanel* skills = skillSetPanel.get();
    if (SkillManager* manager = gameplay->skillManager.get(); skills && manager) skills->Initialize(*manager);
}

void GameplayPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (SkillSetPanel* skills = skillSetPanel.get(); skills && skills->IsInitialized()) skills->Prepare();
}

void GameplayPanel::GameplayController_OnGameplayStageChanged(GameplayStage stage) {
    SkillSetPanel* skills = skillSetPanel.get();
    if (!skills || !skills->IsInitialized()) return;
    switch (stage) {
        case GameplayStage::MiniGame: skills->SetVisible(false); break;
        case GameplayStage::None: skills->Unload(); break;
        case GameplayStage::Runner:
        case GameplayStage::PreEnding: skills->SetVisible(true); break;
    }
}
