/*
 * Turns gameplay stage changes into showing, hiding or unloading the skill set panel and the
 * mini-game panel, and runs the drag tutorial. OnInitialize makes the subscriptions, and from then
 * on events drive the work. Entering the mini-game stage arms the tutorial through
 * _tutorialWanted; a delayed call plays it first and the widget's cycle event replays it. It ends
 * when the count of ready skills changes, which is saved as passed, or when the stage is left.
 * Both end points are looked up in the world and projected to the canvas again on each play.
 */
#include "ui/GameplayPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/MiniGamePanel.h"
#include "runner/CameraController.h"
#include "runner/MainPlayerController.h"
#include "squad/GunSlotHandler.h"
#include "squad/PetGunController.h"
#include "squad/SkillManager.h"
#include "squad/SkillSetPanel.h"
#include "squad/SquadManager.h"
#include "ui/TutorialDragDropWidget.h"

void GameplayPanel::Describe(engine::TypeDescriptor<GameplayPanel>& d) {
    d.Base<UIPanel>();
    d.Field("skillSetPanel", &GameplayPanel::skillSetPanel);
    d.Field("tutorialWidget", &GameplayPanel::tutorialWidget);
    d.Field("miniGamePanel", &GameplayPanel::miniGamePanel);
}

bool GameplayPanel::IsTutorialPassed() { return engine::PlayerPrefs::GetInt(TutorialPrefKey, 0) != 0; }

void GameplayPanel::OnInitialize() {
    ::GameManager* manager = GameManager();
    // Without a game manager or controller the reference stays null: no stage event is subscribed,
    // and the later methods check for that.
    _gameplayController.Reset(manager ? manager->gameplayController.get() : nullptr);
    if (GameplayController* gameplay = _gameplayController.get()) {
        gameplay->OnGameplayStageChanged.Subscribe(
            *this, [this](GameplayStage stage) { GameplayController_OnGameplayStageChanged(stage); });
        SkillSetPanel* skills = skillSetPanel.get();
        // Inside this condition `manager` is the skill manager; the game manager of the same name
        // is visible again afterwards for the mini-game panel.
        if (SkillManager* manager = gameplay->skillManager.get(); skills && manager) skills->Initialize(*manager);
    }
    if (TutorialDragDropWidget* widget = tutorialWidget.get()) {
        // The hand stays hidden until PlayTutorial has found both of its end points.
        widget->gameObject().SetActive(false);
        // Every finished cycle goes back through PlayTutorial, which either restarts the hand at
        // fresh positions or returns because it is no longer wanted.
        widget->OnCycleComplete.Subscribe(*this, [this] { PlayTutorial(); });
    }
    if (MiniGamePanel* panel = miniGamePanel.get(); panel && manager) panel->Initialize(*manager);
}

void GameplayPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Initialize is reached only when both the gameplay controller and its skill manager exist, so
    // Prepare has to check that it happened.
    if (SkillSetPanel* skills = skillSetPanel.get(); skills && skills->IsInitialized()) skills->Prepare();
}

void GameplayPanel::GameplayController_OnGameplayStageChanged(GameplayStage stage) {
    if (SkillSetPanel* skills = skillSetPanel.get(); skills && skills->IsInitialized()) {
        // Only None unloads the skill set. The mini game merely hides it, so that Runner or
        // PreEnding can show it again.
        switch (stage) {
            case GameplayStage::MiniGame: skills->SetVisible(false); break;
            case GameplayStage::None: skills->Unload(); break;
            case GameplayStage::Runner:
            case GameplayStage::PreEnding: skills->SetVisible(true); break;
        }
    }
    // Kept outside the check above, so the mini-game panel and the tutorial follow the stage even
    // when there is no usable skill set panel.
    ShowMiniGameParts(stage);
}

void GameplayPanel::ShowMiniGameParts(GameplayStage stage) {
    MiniGamePanel* panel = miniGamePanel.get();
    GameplayController* gameplay = _gameplayController.get();
    if (stage != GameplayStage::MiniGame) {
        if (panel && panel->IsShown()) panel->HidePanel();
        // This also clears _tutorialWanted, so a delayed call still waiting from the mini-game
        // stage does nothing when it fires.
        HideTutorial();
        return;
    }
    if (panel) panel->ShowPanel();
    // The panel is already shown at this point; a passed tutorial or an absent controller skips
    // only the hand.
    if (IsTutorialPassed() || !gameplay) return;
    _tutorialWanted = true;
    if (SkillManager* skills = gameplay->skillManager.get()) {
        // The event's bool is ignored: a change of the count in either direction counts as the
        // player having handled a card.
        skills->OnReadyToUseSkillCountUpdated.Subscribe(*this, [this](bool) { SkillManager_OnReadyToUseSkillCountUpdated(); });
    }
    // The call fires half a second later, so it holds a Ref that is checked at that time instead
    // of a bare `this`.
    engine::Ref<GameplayPanel> self(this);
    engine::Tweens::DelayedCall(
        TutorialDelay,
        [self] {
            if (GameplayPanel* gameplayPanel = self.get()) gameplayPanel->PlayTutorial();
        },
        true)
        .SetLink(gameObject());
}

void GameplayPanel::SkillManager_OnReadyToUseSkillCountUpdated() {
    // Saved before the hand is hidden. From here on IsTutorialPassed stops both a replay and
    // arming in later mini games.
    engine::PlayerPrefs::SetInt(TutorialPrefKey, 1);
    if (GameplayController* gameplay = _gameplayController.get()) {
        // One change is enough; later ones need not write the save again.
        if (SkillManager* skills = gameplay->skillManager.get()) skills->OnReadyToUseSkillCountUpdated.Unsubscribe(*this);
    }
    HideTutorial();
}

void GameplayPanel::HideTutorial() {
    _tutorialWanted = false;
    if (TutorialDragDropWidget* widget = tutorialWidget.get()) widget->gameObject().SetActive(false);
}

void GameplayPanel::PlayTutorial() {
    TutorialDragDropWidget* widget = tutorialWidget.get();
    engine::GameObject* target = widget ? widget->dropTarget.get() : nullptr;
    // Checked on each play, because the stage may have ended or the tutorial been passed since the
    // delay or the last cycle began.
    if (!_tutorialWanted || IsTutorialPassed() || !widget || !target) return;
    const std::optional<glm::vec3> from = FirstCardPosition();
    const std::optional<glm::vec3> to = EmptySlotPosition();
    // A point can be lost twice, by not existing in the world or by having no place on the screen;
    // both end as nullopt.
    const std::optional<glm::vec3> start = from ? ToCanvas(*from) : std::nullopt;
    const std::optional<glm::vec3> end = to ? ToCanvas(*to) : std::nullopt;
    // Nothing has been moved or switched yet, so a missing point leaves the widget as it was.
    if (!start || !end) return;
    // The widget is placed before its drop target, since a target parented under it would be
    // carried along by this move.
    widget->transform().SetPosition(*start);
    target->transform().SetPosition(*end);
    // Off and on again: the hand starts over from the card.
    widget->gameObject().SetActive(false);
    widget->gameObject().SetActive(true);
}

std::optional<glm::vec3> GameplayPanel::FirstCardPosition() const {
    const GameplayController* gameplay = _gameplayController.get();
    if (!gameplay || gameplay->EnteredMiniGamesList().empty()) return std::nullopt;
    // The last entry of the list is used, and in it the first placement point.
    const ChipMiniGame* miniGame = gameplay->EnteredMiniGamesList().back().get();
    if (!miniGame || miniGame->chipPlacementPoints.empty()) return std::nullopt;
    const engine::GameObject* point = miniGame->chipPlacementPoints.front().get();
    if (!point) return std::nullopt;
    return point->transform().position();
}

std::optional<glm::vec3> GameplayPanel::EmptySlotPosition() const {
    const GameplayController* gameplay = _gameplayController.get();
    // Each link of this chain may be absent while a level is being set up or torn down; one null
    // carries through to the check on `gun`.
    const MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
    const SquadManager* squad = player ? player->squadManager() : nullptr;
    const PetGunController* gun = squad ? squad->MainPetGunController() : nullptr;
    if (!gun || gun->GunSlotHandlers().empty()) return std::nullopt;
    const engine::GameObject* place = gun->GunSlotHandlers().front()->ChipCardParentSlot();
    if (!place) return std::nullopt;
    return place->transform().position();
}

std::optional<glm::vec3> GameplayPanel::ToCanvas(const glm::vec3& world) const {
    const GameplayController* gameplay = _gameplayController.get();
    CameraController* cameraController = gameplay ? gameplay->cameraController.get() : nullptr;
    // The main camera stands in only when there is no camera controller. A controller without a
    // game camera gives null, and so no point.
    engine::Camera* camera = cameraController ? cameraController->GameCamera() : engine::Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // At or behind the camera the projection gives no meaningful x and y, so the hand must not be
    // placed there.
    if (screen.z <= 0.0f) return std::nullopt;
    // World positions of screen UI are screen pixels.
    return glm::vec3(screen.x, screen.y, 0.0f);
}
