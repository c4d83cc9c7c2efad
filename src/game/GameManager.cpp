/*
 * Moves the game through its coarse states and joins the wallet, the services, the level loop and
 * the reports. Awake claims the singleton and Start sets up the shared parts and enters Loading;
 * InitializeAfterLoading then needs the wallet and configuration Start made. From the menu a tap
 * leads to StartGameplay, GameplayController answers with OnGameplayFinished, and
 * FullyFinishGameplay or RetryGameplay unloads the level and goes through PrepareGameplay back to
 * Menu. The wallet and the working configuration are owned here, while the services are scene
 * references checked before use.
 */
#include "game/GameManager.h"

#include "economy/UpgradesController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/services/DebugOptionsService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiEventSystem.h"
#include "game/GameplayController.h"
#include "game/HighScoreTracker.h"
#include "game/LevelManager.h"
#include "game/PlayerPrefKeys.h"
#include "marketing/MarketingManager.h"
#include "ui/FadingNotificationCreator.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"
#include "utilities/HapticManager.h"
#include "utilities/PoolManager.h"
#include "utilities/RemoteConfigHelper.h"

#include <cstdint>

namespace {

using VantorGames::Marketing::MarketingManager;
using VantorGames::Marketing::Parameters;

constexpr int TargetFrameRate = 60;
constexpr int TweenCapacity = 500;
constexpr int SequenceCapacity = 500;

}  // namespace

void GameManager::Awake() {
    // On false this instance must not go on; returning here keeps it from subscribing to the debug
    // panel and changing the time scale.
    if (!RegisterOrDestroy()) return;
    if (engine::DebugOptionsService* debug = engine::DebugOptionsService::Active()) {
        // The game stands still while testers look at the panel.
        debug->OnVisibilityChanged.Subscribe(
            *this, [](bool visible) { engine::Time::SetTimeScale(visible ? 0.0f : 1.0f); });
    }
}

void GameManager::Start() {
    // All later reads and remote overrides go to the working copy, never to the authored asset.
    if (!GameConfigs::Instance() && gameConfigs) {
        // A copy is made only when no configuration is in force and an authored one was handed
        // over, so a second GameManager would keep using the existing instance.
        _workingConfigs = std::make_unique<GameConfigs>(*gameConfigs);
        _workingConfigs->Initialize();
        // Set after Initialize and on the copy, so the authored asset keeps its own value.
        if (forceDebugOptions) _workingConfigs->EnableDebugOptions = true;
    }
    // Reads back whichever configuration is in force. It can be null when none was handed over,
    // which is why the starting money below falls back to 0.
    gameConfigs = GameConfigs::Instance();
    if (AudioManager* audio = audioManager.get()) audio->Initialize();
    if (FadingNotificationCreator* notifications = fadingNotificationCreator.get()) notifications->Initialize();
    if (PoolManager* pools = poolManager.get()) pools->Initialize();

    const int startingMoney = gameConfigs ? gameConfigs->StartingMoney : 0;
    // Must exist before InitializeAfterLoading, because GameplayController fetches this wallet
    // there to set up upgrades and income.
    _mainWallet = std::make_unique<PlayerWallet>(PlayerPrefKeys::MainWallet, startingMoney, 0, true);
    _mainWallet->OnCurrencyChanged.Subscribe(
        *this, [this](PlayerWallet&, const TransactionData& t) { MainWallet_OnCurrencyChanged(t); });

    engine::Time::SetTargetFrameRate(TargetFrameRate);
    engine::Tweens::SetCapacity(TweenCapacity, SequenceCapacity);
    engine::Input::SetMultiTouchEnabled(false);
    if (GameplayController* gameplay = gameplayController.get()) {
        gameplay->OnGameplayFinished.Subscribe(*this,
                                               [this](bool success) { GameplayController_OnGameplayFinished(success); });
    }
    // Comes last, so listeners to the change from None to Loading find the wallet and the services
    // already set up.
    ChangeState(GameState::Loading);
}

void GameManager::ChangeState(GameState newState) {
    // The new state is stored before the event is raised, so a listener that asks CurrentGameState
    // gets the same value as its second argument.
    const GameState old = _currentGameState;
    _currentGameState = newState;
    OnGameStateChanged.Raise(old, newState);
}

void GameManager::InitializeAfterLoading() {
    GameConfigs* configs = GameConfigs::Instance();
    // Remote values go in before everything below, so the debug check and the gameplay services
    // read the configuration with its overrides. The IsRemoteConfigApplied test keeps a
    // configuration that already has them from taking them again here.
    if (!disableRemoteConfig && configs && !configs->IsRemoteConfigApplied) ApplyRemoteConfig();
    if (engine::DebugOptionsService* debug = engine::DebugOptionsService::Active();
        debug && configs && configs->EnableDebugOptions) {
        debug->Initialize();
        debug->SetTriggerEnabled(true);
        debug->SetErrorNotificationEnabled(true);
    }
    MarketingManager::Initialize();
    if (GameplayController* gameplay = gameplayController.get()) gameplay->Initialize();
    // Every configuration has been bound by now (the skills during the gameplay start-up).
    RemoteConfigHelper::WarnUnreadRemoteKeys();
}

void GameManager::ApplyRemoteConfig() {
    // The configuration comes first, then the upgrades and the audio; any of the three may be
    // absent without stopping the others.
    if (GameConfigs* configs = GameConfigs::Instance()) configs->ApplyRemoteConfig();
    if (GameplayController* gameplay = gameplayController.get()) {
        if (UpgradesController* upgrades = gameplay->upgradesController.get()) upgrades->ApplyRemoteConfig();
    }
    if (AudioManager* audio = audioManager.get()) audio->ApplyRemoteConfigs();
}

int GameManager::ReadableLevelNumber() const {
    LevelManager* levels = LevelManager::Instance();
    // Without a level manager the reports carry level 1 here and the identifier -1 below, so they
    // can still be sent.
    return levels ? levels->ReadableLinearLevelIndex() : 1;
}

std::string GameManager::LevelIdentifier() const {
    LevelManager* levels = LevelManager::Instance();
    return std::to_string(levels ? levels->CurrentLevelUniqueID() : -1);
}

void GameManager::PrepareGameplay() {
    LevelManager* levels = LevelManager::Instance();
    const int index = levels ? levels->LinearLevelIndex() : 0;
    // The callback runs inside this call, between the creation of the level and that of the
    // character, so capturing this is enough.
    if (GameplayController* gameplay = gameplayController.get()) {
        // Reported as soon as the level object exists, before the character is made.
        gameplay->PrepareGameplay(index, [this] {
            if (auto* status = MarketingManager::GameStatus()) {
                status->LevelPrepared(ReadableLevelNumber(), LevelIdentifier(), nullptr);
            }
        });
    }
    ChangeState(GameState::Menu);
}

void GameManager::StartGameplay() {
    // Reported before the character is set moving, so the start of a level reaches the marketing
    // layer ahead of its finish.
    if (auto* status = MarketingManager::GameStatus()) status->LevelStarted(ReadableLevelNumber(), LevelIdentifier(), nullptr);
    if (GameplayController* gameplay = gameplayController.get()) gameplay->StartGameplay();
    ChangeState(GameState::Gameplay);
}

void GameManager::GameplayController_OnGameplayFinished(bool success) {
    if (auto* status = MarketingManager::GameStatus()) {
        // Parameters is a local handed over by address, so it has to live until LevelFinished
        // returns.
        Parameters parameters = Parameters::New().Set("PreEndingBlockReadableIndex",
                                                      HighScoreTracker::PreEndingHighscoreDepthIndex());
        status->LevelFinished(ReadableLevelNumber(), LevelIdentifier(), success, &parameters);
    }
    // The result only travels in the report: a death, too, goes on to the finish panel and the
    // next level.
    ChangeState(GameState::FinishSuccess);
    HapticManager::DoHaptic(HapticPreset::Success, true);
    // The player hears how it went, though the same panels follow either way.
    AudioManager::PlaySound(success ? SoundID::Success : SoundID::Fail, true);
}

void GameManager::FullyFinishGameplay() {
    // Reported while the stored index and the loaded level still belong to the level being left;
    // after the increase below the number would be that of the next one.
    if (auto* status = MarketingManager::GameStatus()) status->LevelUnloaded(ReadableLevelNumber(), LevelIdentifier(), nullptr);
    // PrepareGameplay reads the index again, so the increase has to come before it: leaving index
    // 4 here builds 5, while RetryGameplay builds 4 again.
    if (LevelManager::Instance()) GenericUtilities::IncreaseSavedCount(PlayerPrefKeys::LinearLevelIndex, 0);
    // A finished level's reward and the next level's number must outlast a crash.
    engine::PlayerPrefs::Save();
    // The old level and character go before PrepareGameplay makes new ones, as the gameplay
    // controller holds one of each.
    if (GameplayController* gameplay = gameplayController.get()) gameplay->UnloadGameplay();
    PrepareGameplay();
}

void GameManager::RetryGameplay() {
    if (auto* status = MarketingManager::GameStatus()) status->LevelUnloaded(ReadableLevelNumber(), LevelIdentifier(), nullptr);
    if (GameplayController* gameplay = gameplayController.get()) gameplay->UnloadGameplay();
    PrepareGameplay();
}

void GameManager::ResetSaveData() {
    engine::PlayerPrefs::DeleteAll();
    // Called after the keys are erased, so the restart works from an empty store.
    if (LevelManager* levels = LevelManager::Instance()) levels->HardRestart();
}

void GameManager::MainWallet_OnCurrencyChanged(const TransactionData& transaction) {
    if (!transaction.IsValidTransactionData()) return;
    // A change of 12.9 is sent as 12 and one of -0.5 as 0, so sums of the reports can differ from
    // the wallet by fractions.
    if (auto* analytics = MarketingManager::Analytics()) {
        // Truncated toward zero, as the publisher's transaction report takes whole amounts.
        analytics->Transaction("money", static_cast<std::int64_t>(transaction.ChangeAmount),
                               static_cast<std::int64_t>(transaction.FinalAmount), transaction.SourceID);
    }
}

void GameManager::LateUpdate() {
    UpdateBackgroundDesaturation();
    CheckMenuTap();
}

void GameManager::UpdateBackgroundDesaturation() {
    const GameConfigs* configs = GameConfigs::Instance();
    if (!configs) return;
    // Re-read every frame, so a remote or debug change shows at once.
    if (GenericUtilities::Approximately(configs->BackgroundDesaturation, _lastBackgroundDesaturation)) return;
    // Written only when the value has moved. The remembered value starts at -1, so a configured 0
    // or more is sent on the first frame.
    engine::ShaderGlobals::SetFloat(engine::ShaderGlobals::BackgroundDesaturation, configs->BackgroundDesaturation);
    _lastBackgroundDesaturation = configs->BackgroundDesaturation;
}

void GameManager::CheckMenuTap() {
    if (_currentGameState != GameState::Menu || !engine::Input::GetPointerDown()) return;
    // A tap on a button or panel belongs to the UI and must not start the run as well.
    if (engine::UiEventSystem::IsPointerOverUI(&scene())) return;
    // This leaves Menu, so further taps are ignored until a level has been prepared again.
    StartGameplay();
}

void GameManager::OnApplicationQuit() {
    // The shared material state must not keep the desaturation past the run.
    engine::ShaderGlobals::SetFloat(engine::ShaderGlobals::BackgroundDesaturation, 0.0f);
    // Keys changed since the last save would otherwise be lost on quitting.
    engine::PlayerPrefs::Save();
}

void GameManager::Describe(engine::TypeDescriptor<GameManager>& d) {
    // The one required reference; the others may be left out, and the code checks each for null.
    // gameConfigs and forceDebugOptions are not described, so code has to set them before Start
    // reads them.
    d.Field("gameplayController", &GameManager::gameplayController).Required();
    d.Field("audioManager", &GameManager::audioManager);
    d.Field("fadingNotificationCreator", &GameManager::fadingNotificationCreator);
    d.Field("poolManager", &GameManager::poolManager);
    d.Field("disableRemoteConfig", &GameManager::disableRemoteConfig);
}
