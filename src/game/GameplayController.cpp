/*
 * Runs one level at a time for GameManager: it builds the level and its character, follows the
 * character from road to road, and reports success or failure at the end. Initialize wires up the
 * lasting services; PrepareGameplay subscribes to objects that live for one level, and
 * UnloadGameplay removes them again. During play the road follower's events choose the stage, and
 * a stage change goes to the character, then the camera, then the listeners. Level, character and
 * services are reached through references checked before use, so an absent part skips its own
 * step. _isActive marks the span in which money counts for the level.
 */
#include "game/GameplayController.h"

#include "economy/IncomeUpgradeItem.h"
#include "economy/UpgradeVisualEffector.h"
#include "economy/UpgradesController.h"
#include "ending/PreEndingSplineRoad.h"
#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "gates/MathGateManager.h"
#include "game/EnvironmentManager.h"
#include "game/GameConfigs.h"
#include "game/GameContent.h"
#include "game/GameManager.h"
#include "game/HighScoreTracker.h"
#include "game/LevelManager.h"
#include "game/PlayerPrefKeys.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/ItemConsumeStation.h"
#include "minigame/MiniGameChipItem.h"
#include "minigame/MiniGameItemManager.h"
#include "offers/PopupOfferController.h"
#include "runner/CameraController.h"
#include "runner/MainPlayerController.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"
#include "squad/GunDataCollectionManager.h"
#include "squad/PetGunController.h"
#include "squad/SkillManager.h"
#include "squad/SquadManager.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>

namespace {

// Seconds of real time between a death and the level's result, so the fall can be seen.
constexpr float DeathResultDelay = 1.0f;
// How far short of its stationary point the character stands in a mini game with a scaled gun.
constexpr float ScaledMainGunSetBack = 1.5f;

PlayerWallet* MainWallet() {
    // Looked up on every call because GameManager creates the wallet in its Start; before that the
    // result is null.
    GameManager* manager = GameManager::Instance();
    return manager ? manager->MainWallet() : nullptr;
}

}  // namespace

void GameplayController::Initialize() {
    // GameManager calls this after loading, when its wallet exists. The subscriptions made here
    // are to services that outlive single levels, so they are not repeated in PrepareGameplay.
    PlayerWallet* wallet = MainWallet();
    if (UpgradesController* upgrades = upgradesController.get()) {
        if (wallet) upgrades->Initialize(*wallet);
        upgrades->OnItemUpgraded.Subscribe(*this,
                                           [this](UpgradeItemBase& item, int) { UpgradesController_OnItemUpgraded(item); });
        if (auto income = upgrades->GetUpgradeItem<IncomeUpgradeItem>(); income && wallet) {
            // Applies the effect of the level already owned. Later upgrades arrive through
            // UpgradesController_OnItemUpgraded, which sets the multiplier again.
            wallet->SetIncomeMultiplier(income->Effect());
        }
        // Only the source of upgrades is known here; the target, the character, is assigned anew
        // for each level in PrepareGameplay.
        if (UpgradeVisualEffector* effector = upgradeVisualEffector.get()) effector->Initialize(*upgrades);
    }
    if (LevelManager* levels = levelManager.get()) levels->Initialize();
    if (EnvironmentManager* environment = environmentManager.get()) environment->Initialize();
    if (CameraController* camera = cameraController.get()) camera->Initialize();
    if (GunDataCollectionManager* guns = gunDataCollectionManager.get()) {
        // Initialized before subscribing, so the handler hears only of upgrades made afterwards.
        // The level already reached is given to each new character in PrepareGameplay.
        guns->Initialize();
        guns->OnGunCollectionUpgraded.Subscribe(*this, [this](GunDataCollection& collection, int level) {
            GunDataCollectionManager_OnGunCollectionUpgraded(collection, level);
        });
    }
    if (PopupOfferController* offers = popupOffersController.get()) offers->Initialize(*this);
    if (HighScoreTracker* tracker = highScoreTracker.get()) tracker->Initialize();
    _enteredMiniGames.clear();
    if (SkillManager* skills = skillManager.get()) {
        skills->Initialize();
        skills->OnReadyToUseSkillCountUpdated.Subscribe(
            *this, [this](bool canActivate) { SkillManager_OnReadyToUseSkillCountUpdated(canActivate); });
    }
    if (wallet) {
        // GameManager listens to the same wallet for analytics; this subscription only adds up
        // what the current level earned.
        wallet->OnCurrencyChanged.Subscribe(
            *this, [this](PlayerWallet&, const TransactionData& t) { MainWallet_OnCurrencyChanged(t); });
    }
    _isInitialized = true;
}

void GameplayController::PrepareGameplay(int linearLevelIndex, std::function<void()> postLevelCreate) {
    // Reset before the level is built, so nothing from the previous level is carried over.
    _earnedSoftCurrencyInLevel = 0;
    LevelManager* levels = levelManager.get();
    if (levels) levels->CreateLevel(linearLevelIndex);
    // Runs before the check for a RunnerLevel and before the character is made, so the caller must
    // not expect either of them.
    if (postLevelCreate) postLevelCreate();
    RunnerLevel* level = CurrentLevel();
    if (!level) {
        engine::Log::Error("Runner Level reference is null!");
        return;
    }
    // The item manager belongs to the level, so this subscription is made again for each one.
    if (auto* items = level->GetManager<MiniGameItemManager>()) {
        items->OnMiniGameItemCollected.Subscribe(
            *this, [this](MiniGameChipItem& item, SkillTier tier) {
                MiniGameItemManager_OnMiniGameItemCollected(item, tier);
            });
    }
    const GameConfigs* configs = GameConfigs::Instance();
    ::MainPlayerController* player = CreateMainPlayerController(*level, configs ? configs->MainPlayerStartDistance : 0.0f);
    // Without a character there is nothing to frame, level up or equip, so the rest is skipped and
    // the stage is not changed.
    if (!player) return;
    player->OnMiniGameItemCollected.Subscribe(
        *this, [this](MiniGameChipItem* item) { MainPlayerController_OnMiniGameItemCollected(item); });
    if (UpgradeVisualEffector* effector = upgradeVisualEffector.get()) effector->AssignTargets({&player->gameObject()});
    if (EnvironmentManager* environment = environmentManager.get(); environment && level->roadManager()) {
        const GameContent* content = GameContent::Active();
        // Points at the level manager's own data, without a copy; null when there is no manager or
        // no current data.
        const LevelData* data = levels && levels->CurrentLevelData() ? &*levels->CurrentLevelData() : nullptr;
        // FindLevelTheme gives null for an empty theme name and that null is passed on, so the
        // environment manager is told of a level without a theme too.
        environment->ApplyTheme(content && data ? content->FindLevelTheme(data->Theme) : nullptr);
        // Follows ApplyTheme because a theme lists its own environment asset templates, which must
        // be known before assets are generated.
        environment->GenerateEnvironmentAssets(*level->roadManager());
    }
    if (CameraController* camera = cameraController.get()) {
        camera->SetTarget(&player->transform());
        // The pivot comes from the character's follower; a character without one hands the camera
        // a null pivot.
        camera->SetPivot(player->runnerFollower() ? player->runnerFollower()->RoadPivotTransform() : nullptr);
    }
    // Each level makes a new character, so the gun level has to be handed to it again.
    if (GunDataCollectionManager* guns = gunDataCollectionManager.get()) {
        // A lower stored level (an old save, a hand edit) never takes the gun below its start.
        player->SetLevel(guns->mainGunDataCollection.UpgradeLevelIndex());
    }
    if (SkillManager* skills = skillManager.get()) skills->Prepare(*player);
    if (PopupOfferController* offers = popupOffersController.get(); offers && levels) {
        // Passes two counts, the level number within this session and the overall one.
        offers->LevelPrepared(levels->ReadableLinearLevelIndexForSession(), LevelManager::ReadableLinearLevelIndex());
    }
    if (HighScoreTracker* tracker = highScoreTracker.get()) tracker->TryCreateHighScoreSign();
    // UnloadGameplay has set the stage back to None. Were it still Runner, ChangeGameplayStage
    // would return early, and the new character would get no stage mode and the camera no snap.
    ChangeGameplayStage(GameplayStage::Runner, true);
}

::MainPlayerController* GameplayController::CreateMainPlayerController(RunnerLevel& runnerLevel, float startDistance) {
    // The result is null, with an error logged, when no content is active, the template yields no
    // object, or the object has no MainPlayerController.
    const GameContent* content = GameContent::Active();
    engine::GameObject* object =
        content ? content->Templates().Instantiate(mainPlayerControllerTemplate, scene(), &transform()) : nullptr;
    auto* player = object ? object->GetComponent<::MainPlayerController>() : nullptr;
    if (!player) {
        engine::Log::Error("the character template \"{}\" has no MainPlayerController", mainPlayerControllerTemplate);
        // An object without the component is of no use as a character and would otherwise stay in
        // the scene.
        if (object) scene().Destroy(*object);
        return nullptr;
    }
    // Stored before Initialize and the subscriptions, so a handler that asks for the current
    // character during set-up already finds this one.
    _mainPlayerController.Reset(player);
    player->Initialize(&runnerLevel);
    player->OnDeath.Subscribe(*this, [this] { MainPlayerController_OnDeath(); });
    player->OnLevelFinished.Subscribe(*this, [this] { MainPlayerController_OnLevelFinished(); });
    // The skill manager is looked up when the gate is entered, not captured now, so an absent one
    // is simply passed over.
    player->OnEnteredShuffleGate.Subscribe(*this, [this](int shuffleLevel) {
        if (SkillManager* skills = skillManager.get()) skills->ShuffleSkills(shuffleLevel);
    });
    if (RunnerFollowerBase* follower = player->runnerFollower()) {
        follower->OnMoving.Subscribe(*this, [this] { RunnerFollower_OnMoving(); });
        follower->OnActiveRoadChanged.Subscribe(
            *this, [this](RoadBase* from, RoadBase* to) { RunnerFollower_OnActiveRoadChanged(from, to); });
        // Placed after the subscriptions, so any movement or road event the teleport raises
        // reaches this controller.
        follower->TeleportToPosition(startDistance, 0.0f);
    }
    return player;
}

void GameplayController::StartGameplay() {
    // Set before the character starts moving, so money is counted from its first step.
    _isActive = true;
    if (::MainPlayerController* player = MainPlayerController()) player->SetActiveState(true);
}

void GameplayController::UnloadGameplay() {
    if (LevelManager* levels = levelManager.get()) levels->UnloadLevel();
    if (EnvironmentManager* environment = environmentManager.get()) environment->DestroyEnvironmentAssets();
    if (SkillManager* skills = skillManager.get()) skills->Unload();
    // Done while the character still exists, since the stage change is passed on to it. It also
    // makes the change to Runner in the next PrepareGameplay a real one.
    ChangeGameplayStage(GameplayStage::None, true);
    if (::MainPlayerController* player = MainPlayerController()) scene().Destroy(player->gameObject());
    // Cleared at once, so lookups give null from here on and do not depend on when the scene
    // carries out the destruction.
    _mainPlayerController.Reset();
}

void GameplayController::FinishGameplay(bool success) { RaiseFinished(success); }

// The common end for FinishGameplay, the delayed result of a death and the ending sequence. The
// flag drops before the event, so money paid by listeners to it is not added to the level's
// earnings.
void GameplayController::RaiseFinished(bool success) {
    _isActive = false;
    OnGameplayFinished.Raise(success);
}

void GameplayController::IncreaseMathGateLimitIndex() {
    // UpdateMathGateLimits takes no index, so the raised one must be stored before the gates of
    // the loaded level are updated.
    GenericUtilities::IncreaseSavedCount(PlayerPrefKeys::MathGateLimitIndex, 0);
    if (RunnerLevel* level = CurrentLevel()) {
        if (auto* gates = level->GetManager<MathGateManager>()) gates->UpdateMathGateLimits();
    }
}

void GameplayController::ForceExitMiniGameRoutine() {
    // Undoes the deactivation made when the mini game was entered.
    ActivateSkills();
    ::MainPlayerController* player = MainPlayerController();
    if (player) player->ChangeStageMode(GameplayStage::Runner);
    // Not instant, so the camera is not snapped to the runner framing.
    ApplyCameraFraming(GameplayStage::Runner, false);
    OnGameplayStageChanged.Raise(GameplayStage::Runner);
    // The main gun comes back from the mini game's table to its place in the row.
    if (SquadManager* squad = player ? player->squadManager() : nullptr) squad->HandleGunPlacement();
    // Comes last, so the character moves on only after its stage, the camera and the gun's place
    // are settled.
    if (player) player->SetActiveState(true);
}

void GameplayController::ActivateSkills() {
    if (SkillManager* skills = skillManager.get()) skills->ActivateSkills(false);
}

void GameplayController::DeactivateSkills() {
    if (SkillManager* skills = skillManager.get()) skills->DeactivateActiveSkills();
}

::MainPlayerController* GameplayController::MainPlayerController() const { return _mainPlayerController.get(); }

int GameplayController::FullyFinishedLevelCount() {
    // Raised only when the character reports the level finished, so runs that end in a death are
    // not in it.
    return GenericUtilities::GetSavedCount(PlayerPrefKeys::FullyCompletedLevelCount, 0);
}

int GameplayController::MathGateLimitIndex() { return GenericUtilities::GetSavedCount(PlayerPrefKeys::MathGateLimitIndex, 0); }

RunnerLevel* GameplayController::CurrentLevel() const {
    // Asked of the level manager each time instead of being stored, so the answer follows loading
    // and unloading; callers have to handle null.
    LevelManager* levels = levelManager.get();
    return levels ? levels->CurrentRunnerLevelInstance() : nullptr;
}

void GameplayController::ChangeGameplayStage(GameplayStage newStage, bool instant) {
    // Passing from one runner road to the next asks for the same stage again; returning here
    // spares the character, the camera and the listeners a change that is none.
    if (newStage == _currentStage) return;
    // Stored before anyone is told, so a nested request for this same stage ends at the check
    // above.
    _currentStage = newStage;
    if (::MainPlayerController* player = MainPlayerController()) player->ChangeStageMode(newStage);
    ApplyCameraFraming(newStage, instant);
    OnGameplayStageChanged.Raise(newStage);
}

void GameplayController::ApplyCameraFraming(GameplayStage stage, bool instant) {
    CameraController* camera = cameraController.get();
    const GameConfigs* c = GameConfigs::Instance();
    // With no camera or no configuration the framing stays as it was.
    if (!camera || !c) return;
    switch (stage) {
        case GameplayStage::PreEnding:
            camera->distance = c->CameraPreEndingModeDistance;
            camera->height = c->CameraPreEndingModeHeight;
            camera->tiltAngle = c->CameraPreEndingModeTiltAngle;
            camera->panAngle = c->CameraPreEndingModePanAngle;
            // Only z is taken from the configuration; x and y of the offset keep their values in
            // every stage.
            camera->finalOffset.z = c->CameraPreEndingModeOffsetZ;
            // This is the one stage with a far clip distance of its own; the other cases pass no
            // value for either plane.
            camera->SetNearFarClipPlaneDistance(std::nullopt, c->CameraPreEndingModeFarClipDistance, true);
            break;
        case GameplayStage::MiniGame:
            camera->distance = c->CameraMiniGameModeDistance;
            camera->height = c->CameraMiniGameModeHeight;
            camera->tiltAngle = c->CameraMiniGameModeTiltAngle;
            camera->panAngle = c->CameraMiniGameModePanAngle;
            camera->finalOffset.z = c->CameraMiniGameModeOffsetZ;
            camera->SetNearFarClipPlaneDistance(std::nullopt, std::nullopt, true);
            break;
        case GameplayStage::Runner:
        // None shares the runner framing, so the instant change in UnloadGameplay puts the camera
        // back in the pose the next level starts with.
        case GameplayStage::None:
            camera->distance = c->CameraRunnerModeDistance;
            camera->height = c->CameraRunnerModeHeight;
            camera->tiltAngle = c->CameraRunnerModeTiltAngle;
            camera->panAngle = c->CameraRunnerModePanAngle;
            camera->finalOffset.z = c->CameraRunnerModeOffsetZ;
            camera->SetNearFarClipPlaneDistance(std::nullopt, std::nullopt, true);
            // Only the runner framing snaps: the others are entered while running.
            if (instant) camera->ForceUpdateInstantly();
            break;
    }
}

ChipMiniGame* GameplayController::MiniGameOnRoad(const RoadBase* road) const {
    RunnerLevel* level = CurrentLevel();
    // A null road is an ordinary input here: the follower reports one when the character has
    // passed the last road.
    if (!road || !level) return nullptr;
    for (const auto& ref : level->AllMiniGames()) {
        // The level lists mini games of any kind; the cast passes over empty references and kinds
        // other than ChipMiniGame.
        if (auto* miniGame = dynamic_cast<ChipMiniGame*>(ref.get()); miniGame && miniGame->road() == road) return miniGame;
    }
    return nullptr;
}

bool GameplayController::WasEntered(const ChipMiniGame& miniGame) const {
    // Compares the object itself, so two mini games of the same type on different roads are told
    // apart.
    return std::any_of(_enteredMiniGames.begin(), _enteredMiniGames.end(),
                       [&](const engine::Ref<ChipMiniGame>& entered) { return entered.get() == &miniGame; });
}

void GameplayController::RunnerFollower_OnActiveRoadChanged(RoadBase* previousRoad, RoadBase* activeRoad) {
    // Handled before the early return below, so a mini game on the last road is disabled too, and
    // before a new one is enabled.
    if (ChipMiniGame* left = MiniGameOnRoad(previousRoad)) left->DisableMiniGame();
    // Past the last road the character reports its own completion.
    if (!activeRoad) return;
    // The stage an ordinary road would give; it is replaced further down when a mini game is
    // entered.
    GameplayStage stage = activeRoad->Role() == RoadBase::RoadRole::PreEnding ? GameplayStage::PreEnding : GameplayStage::Runner;
    // A mini game is entered once: coming back onto its road is an ordinary road.
    if (ChipMiniGame* miniGame = MiniGameOnRoad(activeRoad); miniGame && !WasEntered(*miniGame)) {
        // Recorded before the mini game is enabled, because
        // SkillManager_OnReadyToUseSkillCountUpdated looks for the current one at the end of this
        // list.
        _enteredMiniGames.emplace_back(miniGame);
        float playerStationaryDistance = 0.0f;
        std::vector<SkillBase*> consumedSkills;
        // Fills both arguments: how far along the road the character shall stand, and the skills
        // consumed, whose cards are laid out next.
        miniGame->EnableMiniGame(playerStationaryDistance, consumedSkills);
        // Has to come before DeactivateActiveSkills, because it reads the skill manager's active
        // list to lay out their cards.
        PrepareChipCardsOnMiniGame(std::move(consumedSkills), *miniGame);
        if (SkillManager* skills = skillManager.get()) {
            skills->DeactivateActiveSkills();
            skills->OnEnteredMiniGame();
        }
        SmoothlyPositionThePlayerOnZ(playerStationaryDistance, *activeRoad);
        // Starts with activation allowed; from here on the skill manager's ready-count updates
        // decide it.
        miniGame->UpdateCanActivateSkill(true);
        stage = GameplayStage::MiniGame;
    }
    ChangeGameplayStage(stage, false);
}

// Joins both lists without duplicates, a later place winning over an earlier one. Consumed A, B, C
// and active B, D make A, B, C, B, D; walked from the end this keeps D, B, C, A, and the reversal
// gives A, C, B, D.
std::vector<SkillBase*> GameplayController::MergeConsumedAndActiveSkills(std::vector<SkillBase*> consumedSkills,
                                                                         const std::vector<SkillBase*>& activeSkills) {
    consumedSkills.insert(consumedSkills.end(), activeSkills.begin(), activeSkills.end());
    // Walking from the end keeps each skill's last occurrence and drops the earlier ones.
    std::vector<SkillBase*> kept;
    for (auto it = consumedSkills.rbegin(); it != consumedSkills.rend(); ++it) {
        if (std::find(kept.begin(), kept.end(), *it) == kept.end()) kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

void GameplayController::PrepareChipCardsOnMiniGame(std::vector<SkillBase*> consumedSkills, ChipMiniGame& miniGame) {
    // Gives the merge an empty active list when there is no skill manager, so the consumed skills
    // still get their cards.
    const std::vector<SkillBase*> none;
    SkillManager* skills = skillManager.get();
    ::MainPlayerController* player = MainPlayerController();
    SquadManager* squad = player ? player->squadManager() : nullptr;
    // The cards leave the main gun before the mini game lays out its own, so a skill is not shown
    // in both places.
    if (PetGunController* mainGun = squad ? squad->MainPetGunController() : nullptr) mainGun->RemoveAllChipCards();
    miniGame.PlaceChipCards(MergeConsumedAndActiveSkills(std::move(consumedSkills), skills ? skills->ActiveSkills() : none));
}

void GameplayController::SmoothlyPositionThePlayerOnZ(float targetDistance, RoadBase& road) {
    RunnerLevel* level = CurrentLevel();
    ::MainPlayerController* player = MainPlayerController();
    if (!level || !level->roadManager() || !player || !player->runnerFollower()) return;
    float start = 0.0f;
    float end = 0.0f;
    // Gives the road's span along the whole track; only the start is used, to turn a distance on
    // this road into one on the track.
    level->roadManager()->GetStartEndDistanceForRoad(&road, start, end);
    const GameConfigs* configs = GameConfigs::Instance();
    const float setBack = configs && configs->ScaleMainGun ? ScaledMainGunSetBack : 0.0f;
    // With a road starting at 120, a stationary point 30 into it and a scaled gun, the character
    // lands at 120 + 30 - 1.5 = 148.5; without scaling it lands at 150. The move is a single
    // teleport.
    player->runnerFollower()->TeleportToPosition(start + targetDistance - setBack, 0.0f);
}

void GameplayController::MainPlayerController_OnDeath() {
    ::MainPlayerController* player = MainPlayerController();
    RunnerLevel* level = CurrentLevel();
    RoadManager* roads = level ? level->roadManager() : nullptr;
    // A depth exists only on a PreEndingSplineRoad; with another kind of road, or none, the cast
    // gives null and the high score is left alone.
    auto* preEnding = roads ? dynamic_cast<PreEndingSplineRoad*>(roads->PreEndingRoad()) : nullptr;
    int depthIndex = -1;
    if (preEnding && player && player->runnerFollower() &&
        preEnding->TryGetDepthIndexForRoadDistance(player->runnerFollower()->ActiveRoadDistance(), depthIndex)) {
        // Recorded at once and not after the delay, so the new depth is stored before GameManager
        // puts it in the level report.
        HighScoreTracker::TryUpdateHighScore(depthIndex);
    }
    // IsActive stays true meanwhile, so money paid in that second still counts for the level.
    engine::Tweens::DelayedCall(DeathResultDelay, [this] { RaiseFinished(false); }, true).SetLink(gameObject());
}

void GameplayController::MainPlayerController_OnLevelFinished() {
    if (RunnerLevel* level = CurrentLevel()) {
        // The callback comes when the sequence ends, by which time this controller may be gone;
        // the Ref then gives null and nothing is raised.
        level->PlayEndingSequence([ref = engine::Ref<GameplayController>(this)] {
            if (GameplayController* self = ref.get()) self->RaiseFinished(true);
        });
    }
    // This and the count below do not wait for the sequence's callback. Completing the level ends
    // the hunt for a depth record, so the stored one is dropped.
    HighScoreTracker::ClearHighScore();
    GenericUtilities::IncreaseSavedCount(PlayerPrefKeys::FullyCompletedLevelCount, 0);
}

void GameplayController::MainPlayerController_OnMiniGameItemCollected(MiniGameChipItem* item) {
    RunnerLevel* level = CurrentLevel();
    auto* items = level ? level->GetManager<MiniGameItemManager>() : nullptr;
    // The item manager answers with its own event, which brings the item back to
    // MiniGameItemManager_OnMiniGameItemCollected together with its tier.
    if (items && item) items->CollectMiniGameItem(*item);
}

void GameplayController::RunnerFollower_OnMoving() {
    RunnerLevel* level = CurrentLevel();
    ::MainPlayerController* player = MainPlayerController();
    auto* items = level ? level->GetManager<MiniGameItemManager>() : nullptr;
    // Keeps the item manager informed of the character's position on each movement event.
    if (items && player && player->runnerFollower()) items->MainPlayerDistanceUpdated(player->runnerFollower()->ActiveRoadDistance());
}

void GameplayController::MiniGameItemManager_OnMiniGameItemCollected(MiniGameChipItem& item, SkillTier tier) {
    RunnerLevel* level = CurrentLevel();
    ::MainPlayerController* player = MainPlayerController();
    if (!level || !player || !player->runnerFollower()) return;
    // The mini game is found from where the character stands at the moment of collection; when
    // none of this type lies there, the item is left untouched.
    auto* miniGame = dynamic_cast<ChipMiniGame*>(level->GetMiniGameFromDistance(player->runnerFollower()->ActiveRoadDistance()));
    if (!miniGame) return;
    SkillManager* skills = skillManager.get();
    // The skill is drawn from the item's tier before the item goes onto the belt, so the station
    // receives it with its skill settled. Without a skill manager the item gets null.
    item.SetAsCollected(skills ? skills->GetRandomSkillWithTier(tier) : nullptr);
    if (ItemConsumeStation* station = miniGame->itemConsumeStation.get()) station->PushMiniGameItemToConveyorBelt(item);
}

void GameplayController::SkillManager_OnReadyToUseSkillCountUpdated(bool canActivateNewCard) {
    // back() on an empty vector is undefined, and updates can arrive before any mini game has been
    // entered.
    if (_enteredMiniGames.empty()) return;
    ChipMiniGame* last = _enteredMiniGames.back().get();
    // Only the most recently entered mini game is told, and only while it is active; earlier ones
    // are over.
    if (last && last->IsActive()) last->UpdateCanActivateSkill(canActivateNewCard);
}

void GameplayController::MainWallet_OnCurrencyChanged(const TransactionData& transaction) {
    // Changes made in the menu or after the result has been raised, such as buying upgrades, do
    // not count for the level.
    if (_isActive) _earnedSoftCurrencyInLevel += transaction.ChangeAmount;
}

void GameplayController::UpgradesController_OnItemUpgraded(UpgradeItemBase& item) {
    PlayerWallet* wallet = MainWallet();
    // Every upgrade arrives here, but only the income item touches the wallet; the cast lets the
    // others pass.
    if (auto* income = dynamic_cast<IncomeUpgradeItem*>(&item); income && wallet) wallet->SetIncomeMultiplier(income->Effect());
}

void GameplayController::GunDataCollectionManager_OnGunCollectionUpgraded(const GunDataCollection& collection,
                                                                         int upgradeLevelIndex) {
    // The character's level follows the main gun alone; an upgrade of another collection must not
    // change it.
    if (collection.GunType() != GunType::Main) return;
    // With no character alive nothing is lost, as PrepareGameplay reads the level again for the
    // next one.
    if (::MainPlayerController* player = MainPlayerController()) player->SetLevel(upgradeLevelIndex);
}

void GameplayController::Describe(engine::TypeDescriptor<GameplayController>& d) {
    // The level manager and the character template are the two entries content must provide; the
    // rest may be absent, in line with the null checks in the methods above.
    d.Field("levelManager", &GameplayController::levelManager).Required();
    d.Field("environmentManager", &GameplayController::environmentManager);
    d.Field("cameraController", &GameplayController::cameraController);
    d.Field("popupOffersController", &GameplayController::popupOffersController);
    d.Field("highScoreTracker", &GameplayController::highScoreTracker);
    d.Field("gunDataCollectionManager", &GameplayController::gunDataCollectionManager);
    d.Field("skillManager", &GameplayController::skillManager);
    d.Field("upgradesController", &GameplayController::upgradesController);
    d.Field("upgradeVisualEffector", &GameplayController::upgradeVisualEffector);
    // Ties the name to MainPlayerController, the component CreateMainPlayerController looks for on
    // the object it instantiates.
    d.Field("mainPlayerControllerTemplate", &GameplayController::mainPlayerControllerTemplate).Required().TemplateName<::MainPlayerController>();
}
