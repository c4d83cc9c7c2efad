#pragma once
// The panel shown while a level is played. It hosts the skill set panel: prepared whenever the
// panel is shown, hidden in the mini game, shown on the road and unloaded when no level is
// loaded. For the mini-game stage it shows the mini-game panel and, until the player has placed
// or taken back a first card (remembered in the save store under TutorialPrefKey), a hand that
// drags from the first card place to the main gun's first slot, starting half a second after
// the stage begins and looping until then.

#include "engine/core/Ref.h"
#include "game/GameplayStage.h"
#include "ui/UIPanel.h"

#include <glm/glm.hpp>

#include <optional>

class GameplayController;
class MiniGamePanel;
class SkillSetPanel;
class TutorialDragDropWidget;

class GameplayPanel : public UIPanel {
public:
    static constexpr const char* TutorialPrefKey = "miniGameTutorialPassed";
    static constexpr float TutorialDelay = 0.5f;

    // Authored.
    engine::Ref<SkillSetPanel> skillSetPanel;
    engine::Ref<TutorialDragDropWidget> tutorialWidget;
    engine::Ref<MiniGamePanel> miniGamePanel;

    static bool IsTutorialPassed();

    static void Describe(engine::TypeDescriptor<GameplayPanel>& d);

protected:
    void OnInitialize() override;
    void OnShowPanel() override;

private:
    void GameplayController_OnGameplayStageChanged(GameplayStage stage);
    void ShowMiniGameParts(GameplayStage stage);
    void SkillManager_OnReadyToUseSkillCountUpdated();
    void PlayTutorial();
    // Where the hand starts and where it drags to, in the world.
    std::optional<glm::vec3> FirstCardPosition() const;
    std::optional<glm::vec3> EmptySlotPosition() const;
    // A world point as the canvas sees it (screen pixels), or none behind the camera.
    std::optional<glm::vec3> ToCanvas(const glm::vec3& world) const;
    void HideTutorial();

    engine::Ref<GameplayController> _gameplayController;
    bool _tutorialWanted = false;
};
