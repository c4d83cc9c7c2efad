#pragma once
// The root of the running game: the coarse game state, the shared services started in a fixed
// order on the first frame, the main wallet, and the level loop — prepare a level and wait in
// the menu, start play, take the end of play, then move on to the next level or replay the
// same one. Every step of the loop is reported to the marketing layer, every sourced wallet
// change to analytics. After every frame it keeps the background desaturation in step with the
// configuration and starts play on a tap in the menu that hits no UI.

#include "economy/PlayerWallet.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/reflect/TypeDescriptor.h"
#include "game/GameConfigs.h"
#include "game/GameState.h"

#include <memory>
#include <string>

class AudioManager;
class FadingNotificationCreator;
class GameplayController;
class PoolManager;

class GameManager : public engine::Singleton<GameManager> {
public:
    // Authored in the main scene.
    engine::Ref<GameplayController> gameplayController;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<FadingNotificationCreator> fadingNotificationCreator;
    engine::Ref<PoolManager> poolManager;
    // The authored configuration (not owned), handed over with the content; after start-up it
    // points at the working copy.
    const GameConfigs* gameConfigs = nullptr;
    // When true remote configuration is never applied.
    bool disableRemoteConfig = false;
    // Testers' builds: the working configuration gets EnableDebugOptions whatever the content
    // says (players' content ships with it off).
    bool forceDebugOptions = false;

    GameState CurrentGameState() const { return _currentGameState; }
    // Past Loading: Menu, Gameplay, FinishSuccess or FinishFail.
    bool IsLoadingFinished() const { return _currentGameState > GameState::Loading; }
    // Null before the first frame.
    PlayerWallet* MainWallet() const { return _mainWallet.get(); }

    // Raised after every state change with (old, new), also when both are the same.
    engine::Event<GameState, GameState> OnGameStateChanged;

    // Once, when the loading panel has finished: remote configuration, the debug options panel,
    // the marketing layer and the gameplay services.
    void InitializeAfterLoading();
    // Builds the level at the stored index and enters Menu.
    void PrepareGameplay();
    void StartGameplay();
    // The finished level is left for the next one (the level index goes up by one).
    void FullyFinishGameplay();
    // The same level is unloaded and built again.
    void RetryGameplay();
    // Erases every saved key; objects alive keep their values until the game restarts.
    void ResetSaveData();
    void ApplyRemoteConfig();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

    static void Describe(engine::TypeDescriptor<GameManager>& d);

private:
    void ChangeState(GameState newState);
    void GameplayController_OnGameplayFinished(bool success);
    void MainWallet_OnCurrencyChanged(const TransactionData& transaction);
    // The readable level number and the level identifier every level report carries.
    int ReadableLevelNumber() const;
    std::string LevelIdentifier() const;
    void UpdateBackgroundDesaturation();
    void CheckMenuTap();

    GameState _currentGameState = GameState::None;
    std::unique_ptr<PlayerWallet> _mainWallet;
    // Made at start-up when no configuration is in force yet.
    std::unique_ptr<GameConfigs> _workingConfigs;
    float _lastBackgroundDesaturation = -1.0f;
};
