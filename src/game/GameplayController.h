#pragma once
// Plays one level at a time: initialises the gameplay services once, builds the level and the
// character for each level, starts play, follows the character from road to road (the gameplay
// stage and its camera framing, entering each chip mini game once), and raises the level's
// result — false one second of real time after a death, true when the ending show is over. It
// keeps the money earned in the level and two saved counters: levels fully completed
// ("FullyCompletedLevelCount") and the math-gate limit step ("MathGateLimitIndex").

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "game/GameplayStage.h"

#include <functional>
#include <string>
#include <vector>

class CameraController;
class ChipMiniGame;
class EnvironmentManager;
class GunDataCollectionManager;
class HighScoreTracker;
class LevelManager;
class MainPlayerController;
class MiniGameChipItem;
class PopupOfferController;
class RoadBase;
class RunnerLevel;
class SkillBase;
class SkillManager;
class UpgradeItemBase;
class UpgradesController;
class UpgradeVisualEffector;
class GunDataCollection;
struct TransactionData;
enum class SkillTier;

class GameplayController : public engine::Component {
public:
    // Authored in the main scene.
    engine::Ref<LevelManager> levelManager;
    engine::Ref<EnvironmentManager> environmentManager;
    engine::Ref<CameraController> cameraController;
    engine::Ref<PopupOfferController> popupOffersController;
    engine::Ref<HighScoreTracker> highScoreTracker;
    engine::Ref<GunDataCollectionManager> gunDataCollectionManager;
    engine::Ref<SkillManager> skillManager;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<UpgradeVisualEffector> upgradeVisualEffector;
    // The character's template in content/templates.
    std::string mainPlayerControllerTemplate;

    // Once, after loading.
    void Initialize();
    // Builds the level for the index and its character (inactive, at the start distance);
    // `postLevelCreate` runs as soon as the level object exists.
    void PrepareGameplay(int linearLevelIndex, std::function<void()> postLevelCreate);
    // The character starts running and takes input.
    void StartGameplay();
    // Destroys the level, its decoration and the character; the stage becomes None.
    void UnloadGameplay();
    // Ends the level's play with this result (for tools).
    void FinishGameplay(bool success);
    void IncreaseMathGateLimitIndex();
    // Leaves the mini game by its button: the runner framing and the skills at once, while the
    // stage stays MiniGame until the next road.
    void ForceExitMiniGameRoutine();
    void ActivateSkills();
    void DeactivateSkills();
    ::MainPlayerController* CreateMainPlayerController(RunnerLevel& runnerLevel, float startDistance);

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    GameplayStage CurrentStage() const { return _currentStage; }
    ::MainPlayerController* MainPlayerController() const;
    // Every mini game entered in this run of the game (destroyed ones of earlier levels stay
    // in it, gone).
    const std::vector<engine::Ref<ChipMiniGame>>& EnteredMiniGamesList() const { return _enteredMiniGames; }
    float EarnedSoftCurrencyInLevel() const { return _earnedSoftCurrencyInLevel; }
    static int FullyFinishedLevelCount();
    static int MathGateLimitIndex();

    // The skills a mini game's cards show: the consumed ones, then the active ones, each skill
    // once, keeping its last place ([A, B] and [B, C] give [A, B, C]).
    static std::vector<SkillBase*> MergeConsumedAndActiveSkills(std::vector<SkillBase*> consumedSkills,
                                                                const std::vector<SkillBase*>& activeSkills);

    engine::Event<GameplayStage> OnGameplayStageChanged;
    // Once per played level.
    engine::Event<bool> OnGameplayFinished;

    static void Describe(engine::TypeDescriptor<GameplayController>& d);

private:
    void ChangeGameplayStage(GameplayStage newStage, bool instant);
    void ApplyCameraFraming(GameplayStage stage, bool instant);
    void PrepareChipCardsOnMiniGame(std::vector<SkillBase*> consumedSkills, ChipMiniGame& miniGame);
    void SmoothlyPositionThePlayerOnZ(float targetDistance, RoadBase& road);
    ChipMiniGame* MiniGameOnRoad(const RoadBase* road) const;
    bool WasEntered(const ChipMiniGame& miniGame) const;
    RunnerLevel* CurrentLevel() const;
    void RaiseFinished(bool success);

    void MainPlayerController_OnDeath();
    void MainPlayerController_OnLevelFinished();
    void MainPlayerController_OnMiniGameItemCollected(MiniGameChipItem* item);
    void RunnerFollower_OnMoving();
    void RunnerFollower_OnActiveRoadChanged(RoadBase* previousRoad, RoadBase* activeRoad);
    void MiniGameItemManager_OnMiniGameItemCollected(MiniGameChipItem& item, SkillTier tier);
    void SkillManager_OnReadyToUseSkillCountUpdated(bool canActivateNewCard);
    void MainWallet_OnCurrencyChanged(const TransactionData& transaction);
    void UpgradesController_OnItemUpgraded(UpgradeItemBase& item);
    void GunDataCollectionManager_OnGunCollectionUpgraded(const GunDataCollection& collection, int upgradeLevelIndex);

    engine::Ref<::MainPlayerController> _mainPlayerController;
    std::vector<engine::Ref<ChipMiniGame>> _enteredMiniGames;
    GameplayStage _currentStage = GameplayStage::None;
    float _earnedSoftCurrencyInLevel = 0;
    bool _isInitialized = false;
    bool _isActive = false;
};
