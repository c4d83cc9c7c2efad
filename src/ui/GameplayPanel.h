#pragma once
// The panel shown while a level is played. It hosts the skill set panel: prepared whenever the
// panel is shown, hidden in the mini game, shown on the road and unloaded when no level is
// loaded. It will also host the mini-game tutorial, shown until the player has placed a first
// card; that is remembered in the save store under TutorialPrefKey.

#include "engine/core/Ref.h"
#include "game/GameplayStage.h"
#include "ui/UIPanel.h"

class SkillSetPanel;

class GameplayPanel : public UIPanel {
public:
    static constexpr const char* TutorialPrefKey = "miniGameTutorialPassed";

    // Authored.
    engine::Ref<SkillSetPanel> skillSetPanel;

    static void Describe(engine::TypeDescriptor<GameplayPanel>& d);

protected:
    void OnInitialize() override;
    void OnShowPanel() override;

private:
    void GameplayController_OnGameplayStageChanged(GameplayStage stage);
};
