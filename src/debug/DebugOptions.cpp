/*
 * Carries out the debug panel's buttons and value edits on the running game. Describe binds the
 * names to the methods; a method looks its target up afresh through a chain of pointers, and a
 * null link ends the operation early. The option string handed down the chain names the asker in
 * the warnings, and for the camera and upgrade lookups a null one keeps them silent, which the
 * getters rely on. Teleports end in TeleportTo, upgrade edits in SetUpgradeLevel and camera edits
 * in ChangeCamera, so the clamping, stepping and camera snapping are each written once.
 */
#include "debug/DebugOptions.h"

#include "economy/IncomeData.h"
#include "economy/IncomeUpgradeItem.h"
#include "economy/PlayerWallet.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradesController.h"
#include "engine/core/Log.h"
#include "game/GameConfigs.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/LevelManager.h"
#include "minigame/ChipMiniGame.h"
#include "runner/CameraController.h"
#include "runner/GenericSplineRoad.h"
#include "runner/MainPlayerController.h"
#include "runner/MiniGameBase.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <algorithm>

namespace {

// How far before a road's start the teleports put the character.
constexpr float MiniGameLeadIn = 5.0f;
constexpr float PreEndingLeadIn = 5.0f;
constexpr float EndingLeadIn = 1.0f;
constexpr int SmallXP = 5000;
constexpr int LargeXP = 500000;
constexpr float SmallMoney = 5000.0f;
constexpr float LargeMoney = 500000.0f;

}  // namespace

// The newest set wins: the earlier one goes on existing, but Current no longer returns it.
DebugOptions::DebugOptions() {
    if (_current) engine::Log::Warning("debug options: a second set replaces the first as the current one");
    _current = this;
}

// Clears the shared pointer only while it still points here, so destroying a replaced set leaves
// its successor current.
DebugOptions::~DebugOptions() {
    if (_current == this) _current = nullptr;
}

// HasInstance is asked first, so Instance is called only when a manager exists. A missing manager
// and one that is still loading end in the same warning and a null result.
GameManager* DebugOptions::LoadedGame(const char* option) {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (game && game->IsLoadingFinished()) return game;
    engine::Log::Warning("debug options: {} needs the game to have loaded", option);
    return nullptr;
}

// Warns about a missing controller only when the game itself was found. LoadedGame has already
// logged the other case, so one failed lookup gives one warning.
GameplayController* DebugOptions::Gameplay(const char* option) {
    GameManager* game = LoadedGame(option);
    GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    if (game && !gameplay) engine::Log::Warning("debug options: {} finds no gameplay controller", option);
    return gameplay;
}

// Unlike Gameplay, this does not ask whether loading has finished: a camera that can be reached is
// enough. A null option suppresses the warning.
CameraController* DebugOptions::CameraRig(const char* option) {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    CameraController* camera = gameplay ? gameplay->cameraController.get() : nullptr;
    if (!camera && option) engine::Log::Warning("debug options: {} finds no camera controller", option);
    return camera;
}

// Builds on Gameplay, so the loading check applies here too, and only a failure of the last link
// is logged here.
MainPlayerController* DebugOptions::Player(const char* option) {
    GameplayController* gameplay = Gameplay(option);
    MainPlayerController* player = gameplay ? gameplay->MainPlayerController() : nullptr;
    if (gameplay && !player) engine::Log::Warning("debug options: {} needs a level with its character", option);
    return player;
}

// Starts from the level manager instead of the game manager, so the loading state is not tested. A
// missing manager, level or road manager all end in the one warning.
RoadManager* DebugOptions::Roads(const char* option) {
    LevelManager* levels = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
    RunnerLevel* level = levels ? levels->CurrentRunnerLevelInstance() : nullptr;
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!roads) engine::Log::Warning("debug options: {} needs a level with roads", option);
    return roads;
}

// ---- Main Controls ----

void DebugOptions::ResetSaveData() {
    if (GameManager* game = LoadedGame("ResetSaveData")) game->ResetSaveData();
}

// Does not ask for a loaded game, so it can be used during loading; without a level manager
// nothing happens.
void DebugOptions::HardRestart() {
    if (LevelManager* levels = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr) levels->HardRestart();
}

// ---- Level ----

int DebugOptions::JumpToLevel() const { return LevelManager::ReadableLinearLevelIndex(); }

// Entering 7 stores index 6 and then retries the gameplay. The index has to be stored before the
// retry, or the retry would start the old level again.
void DebugOptions::SetJumpToLevel(int readableLevel) {
    if (readableLevel <= 0) return;
    GameManager* game = LoadedGame("JumpToLevel");
    if (!game) return;
    LevelManager::SetLinearLevelIndex(readableLevel - 1);
    game->RetryGameplay();
    // Tells listeners to read the number again, since the stored index behind it has just changed.
    PropertyChanged.Raise("JumpToLevel");
}

// The same retry as a level jump, but with the stored level index left as it is.
void DebugOptions::ReloadCurrentLevel() {
    if (GameManager* game = LoadedGame("ReloadCurrentLevel")) game->RetryGameplay();
}

// ---- Mini Game ----

void DebugOptions::AddXPToMiniGames(int xp, const char* option) {
    // Called for its check and its warning alone. Once the game has loaded, the level manager is
    // taken to exist, so its instance is used directly below.
    if (!LoadedGame(option)) return;
    const RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
    if (!level) {
        engine::Log::Warning("debug options: {} needs a level", option);
        return;
    }
    for (const engine::Ref<MiniGameBase>& miniGame : level->AllMiniGames()) {
        // Other kinds of mini game fail the cast and are passed over, and so is a null entry,
        // because casting a null pointer gives null.
        if (auto* chips = dynamic_cast<ChipMiniGame*>(miniGame.get())) chips->DebugTryIncrementMiniGameXP(xp);
    }
}

void DebugOptions::AddXPToMiniGames_5K() { AddXPToMiniGames(SmallXP, "AddXPToMiniGames_5K"); }
void DebugOptions::AddXPToMiniGames_500K() { AddXPToMiniGames(LargeXP, "AddXPToMiniGames_500K"); }

// ---- Teleportation ----

void DebugOptions::TeleportTo(float distance, const char* option) {
    // Player logs its own failures. A character without a follower cannot be placed on the road,
    // so nothing moves and the camera is left alone.
    MainPlayerController* player = Player(option);
    RunnerFollowerBase* follower = player ? player->runnerFollower() : nullptr;
    if (!follower) return;
    follower->TeleportToPosition(distance, 0.0f);
    // The snap comes after the move, so the camera is placed for the new position instead of the
    // old one.
    if (CameraController* camera = CameraRig(option)) camera->ForceUpdateInstantly();
}

// The result is empty, not 0, when there is no follower, because 0 could be a real road distance
// and callers must be able to tell the two apart.
std::optional<float> DebugOptions::PlayerRoadDistance(const char* option) {
    MainPlayerController* player = Player(option);
    const RunnerFollowerBase* follower = player ? player->runnerFollower() : nullptr;
    if (!follower) return std::nullopt;
    return follower->ActiveRoadDistance();
}

// A distance that came back implies a loaded game with a character, so only the level and its mini
// game still need checking.
void DebugOptions::TeleportToNextMiniGame() {
    const std::optional<float> distance = PlayerRoadDistance("TeleportToNextMiniGame");
    if (!distance) return;
    const RunnerLevel* level = LevelManager::Instance()->CurrentRunnerLevelInstance();
    const MiniGameBase* miniGame = level ? level->GetMiniGameFromDistance(*distance) : nullptr;
    if (!miniGame) {
        // Finding no mini game is an ordinary outcome of pressing the button, so it is logged as
        // information and not as a warning.
        engine::Log::Info("debug options: no mini game ahead of the character");
        return;
    }
    // With a game area that starts at 120 the character lands at 115, leaving a short run before
    // the area.
    TeleportTo(miniGame->GameAreaStartDistance() - MiniGameLeadIn, "TeleportToNextMiniGame");
}

void DebugOptions::TeleportToPreEnding() {
    RoadManager* roads = Roads("TeleportToPreEnding");
    const RoadBase* road = roads ? roads->PreEndingRoad() : nullptr;
    if (!road) {
        // Roads has already logged a missing road manager, so this speaks up only when there are
        // roads but no pre-ending one among them.
        if (roads) engine::Log::Warning("debug options: TeleportToPreEnding finds no pre-ending road in the level");
        return;
    }
    float start = 0;
    float end = 0;
    // Fills both variables through references; only the start is needed for the teleport.
    roads->GetStartEndDistanceForRoad(road, start, end);
    TeleportTo(start - PreEndingLeadIn, "TeleportToPreEnding");
}

// Follows the same steps as TeleportToPreEnding, with the ending road as the target and a shorter
// lead-in.
void DebugOptions::TeleportToEnding() {
    RoadManager* roads = Roads("TeleportToEnding");
    const RoadBase* road = roads ? roads->EndingRoad() : nullptr;
    if (!road) {
        if (roads) engine::Log::Warning("debug options: TeleportToEnding finds no ending road in the level");
        return;
    }
    float start = 0;
    float end = 0;
    roads->GetStartEndDistanceForRoad(road, start, end);
    // An ending that starts at 300 puts the character at 299, where the pre-ending lead-in would
    // have given 295.
    TeleportTo(start - EndingLeadIn, "TeleportToEnding");
}

// ---- Upgrades ----

template <typename Item>
Item* DebugOptions::FindUpgradeItem(const char* option) {
    // Finds the item by its class through the upgrades controller. The loading state is not
    // checked here; SetUpgradeLevel checks it before calling, while UpgradeLevel does without.
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    UpgradesController* upgrades = gameplay ? gameplay->upgradesController.get() : nullptr;
    Item* item = upgrades ? upgrades->GetUpgradeItem<Item>().get() : nullptr;
    if (!item && option) engine::Log::Warning("debug options: {} finds no such upgrade item", option);
    return item;
}

// Passes a null option, so showing the value while the item cannot be found logs nothing and gives
// 0.
template <typename Item>
int DebugOptions::UpgradeLevel() {
    const Item* item = FindUpgradeItem<Item>(nullptr);
    return item ? item->ReadableLevelIndex() : 0;
}

// Limits the request first, then walks the item from its present level to the target. With an item
// maximum of 50, a request of 300 is logged and becomes 50, while 0 or a negative request becomes
// 1 without a warning. Going from level 3 to 5 applies two upgrades, and a request for the present
// level applies none.
template <typename Item>
void DebugOptions::SetUpgradeLevel(int level, const char* option) {
    Item* item = LoadedGame(option) ? FindUpgradeItem<Item>(option) : nullptr;
    if (!item) return;
    int target = std::max(level, 1);
    // An item maximum of 0 or less sets no limit of its own, so only the debug limit counts. A
    // maximum of 50 gives 50, while 500 still gives 200.
    const int ceiling = item->MaxLevel() > 0 ? std::min(item->MaxLevel(), MaxDebugUpgradeLevel) : MaxDebugUpgradeLevel;
    if (target > ceiling) {
        engine::Log::Warning("debug options: {} goes up to {}, not {}", option, ceiling, target);
        target = ceiling;
    }
    // One level at a time, so everything that follows the item's levels sees each step.
    for (int current = item->ReadableLevelIndex(); current < target; ++current) item->ApplyUpgradeOneLevel();
    // Reads the level again after the upward loop, so it has nothing to do when that loop reached
    // the target. The count is kept in a local variable, so the loop ends after a fixed number of
    // steps even if the item refuses to go down.
    for (int current = item->ReadableLevelIndex(); current > target; --current) item->DebugApplyDowngradeOneLevel();
}

// In this group the template argument alone picks the item; the string given to a setter serves
// just to name the option in warnings.
int DebugOptions::PowerUpgradeLevel() const { return UpgradeLevel<PowerUpgradeItem>(); }
void DebugOptions::SetPowerUpgradeLevel(int level) { SetUpgradeLevel<PowerUpgradeItem>(level, "SetPowerUpgradeLevel"); }
int DebugOptions::RateUpgradeLevel() const { return UpgradeLevel<RateUpgradeItem>(); }
void DebugOptions::SetRateUpgradeLevel(int level) { SetUpgradeLevel<RateUpgradeItem>(level, "SetRateUpgradeLevel"); }
int DebugOptions::RangeUpgradeLevel() const { return UpgradeLevel<RangeUpgradeItem>(); }
void DebugOptions::SetRangeUpgradeLevel(int level) { SetUpgradeLevel<RangeUpgradeItem>(level, "SetRangeUpgradeLevel"); }
int DebugOptions::IncomeUpgradeLevel() const { return UpgradeLevel<IncomeUpgradeItem>(); }
void DebugOptions::SetIncomeUpgradeLevel(int level) {
    SetUpgradeLevel<IncomeUpgradeItem>(level, "SetIncomeUpgradeLevel");
}

// ---- Gameplay - Main Player ----

float DebugOptions::MainPlayerRunnerForwardSpeed() const {
    // A missing configuration shows as 0, which cannot be told apart from a configured speed of 0.
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? configs->MainPlayerRunnerForwardSpeed : 0.0f;
}

// Writes into the shared configuration object itself, so code that reads the value from there
// afterwards gets the new one. Without a configuration the edit is dropped.
void DebugOptions::SetMainPlayerRunnerForwardSpeed(float value) {
    if (GameConfigs* configs = GameConfigs::Instance()) configs->MainPlayerRunnerForwardSpeed = value;
}

float DebugOptions::MainPlayerInputRadiusInInch() const {
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? configs->MainPlayerInputRadiusInInch : 0.0f;
}

// Stores the number as given, without any range check.
void DebugOptions::SetMainPlayerInputRadiusInInch(float value) {
    if (GameConfigs* configs = GameConfigs::Instance()) configs->MainPlayerInputRadiusInInch = value;
}

// ---- Camera ----

template <typename Write>
void DebugOptions::ChangeCamera(const char* option, Write write) {
    // The writer runs only when there is a camera to write to. The forced update has to follow it,
    // since a snap made before the write would still show the old value.
    CameraController* camera = CameraRig(option);
    if (!camera) return;
    write(*camera);
    camera->ForceUpdateInstantly();
}

// Like the other camera getters, this passes a null option, so refreshing the panel without a
// camera shows 0 instead of filling the log.
float DebugOptions::Distance() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->distance : 0.0f;
}
void DebugOptions::SetDistance(float value) {
    // The value is captured by copy, and the lambda runs before ChangeCamera returns, so nothing
    // outlives the call.
    ChangeCamera("Distance", [value](CameraController& c) { c.distance = value; });
}
float DebugOptions::Height() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->height : 0.0f;
}
void DebugOptions::SetHeight(float value) {
    ChangeCamera("Height", [value](CameraController& c) { c.height = value; });
}
float DebugOptions::PanAngle() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->panAngle : 0.0f;
}
void DebugOptions::SetPanAngle(float value) {
    ChangeCamera("PanAngle", [value](CameraController& c) { c.panAngle = value; });
}
float DebugOptions::TiltAngle() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->tiltAngle : 0.0f;
}
void DebugOptions::SetTiltAngle(float value) {
    ChangeCamera("TiltAngle", [value](CameraController& c) { c.tiltAngle = value; });
}
int DebugOptions::PositionClampFactor() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->positionClampFactor : 0;
}
// Does no clamping of its own: the range is declared in Describe, and a direct call can store a
// value outside it.
void DebugOptions::SetPositionClampFactor(int value) {
    ChangeCamera("PositionClampFactor", [value](CameraController& c) { c.positionClampFactor = value; });
}
float DebugOptions::ShakeAmount() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->shakeAmount : 0.0f;
}
void DebugOptions::SetShakeAmount(float value) {
    ChangeCamera("ShakeAmount", [value](CameraController& c) { c.shakeAmount = value; });
}
float DebugOptions::ShakeDuration() const {
    const CameraController* camera = CameraRig(nullptr);
    return camera ? camera->shakeDuration : 0.0f;
}
void DebugOptions::SetShakeDuration(float value) {
    ChangeCamera("ShakeDuration", [value](CameraController& c) { c.shakeDuration = value; });
}

// ---- Cheats ----

void DebugOptions::AddMoney(float amount, const char* option) {
    // A wallet can be missing even in a loaded game, in which case nothing is paid.
    GameManager* game = LoadedGame(option);
    PlayerWallet* wallet = game ? game->MainWallet() : nullptr;
    // The false marks the income as not raw, so the wallet's multiplier is left out: 5000 adds
    // 5000 even when the multiplier is 3.
    if (wallet) wallet->AddCurrency(IncomeData("", amount, false));
}

void DebugOptions::AddMoney_5K() { AddMoney(SmallMoney, "AddMoney_5K"); }
void DebugOptions::AddMoney_500K() { AddMoney(LargeMoney, "AddMoney_500K"); }

// ---- The panel ----

void DebugOptions::RefreshAll() {
    // Walks the reflected entries instead of a list kept by hand, so a property added to Describe
    // is refreshed without a change here. Entries that are not properties are skipped.
    for (const engine::FieldInfo& field : engine::TypeInfoOf<DebugOptions>().Fields()) {
        if (field.IsProperty()) PropertyChanged.Raise(field.Name());
    }
}

// Feeds each getter's result to its own setter so that the setters' side effects run again: camera
// values snap the camera, for example. An upgrade whose level already lies between 1 and its
// ceiling applies no steps.
void DebugOptions::ForceApplySetMethods() {
    for (const engine::FieldInfo& field : engine::TypeInfoOf<DebugOptions>().Fields()) {
        if (field.IsProperty()) field.Set(this, field.Get(this));
    }
}

// The strings are the names that PropertyChanged carries, so renaming JumpToLevel here also needs
// the string raised in SetJumpToLevel to change. The category strings group the entries in the
// panel.
void DebugOptions::Describe(engine::TypeDescriptor<DebugOptions>& d) {
    d.Action("ResetSaveData", &DebugOptions::ResetSaveData).Category(MainControls);
    d.Action("HardRestart", &DebugOptions::HardRestart).Category(MainControls);

    d.Property("JumpToLevel", &DebugOptions::JumpToLevel, &DebugOptions::SetJumpToLevel).Category(Level);
    d.Action("ReloadCurrentLevel", &DebugOptions::ReloadCurrentLevel).Category(Level);

    d.Action("AddXPToMiniGames_5K", &DebugOptions::AddXPToMiniGames_5K).Category(MiniGame);
    d.Action("AddXPToMiniGames_500K", &DebugOptions::AddXPToMiniGames_500K).Category(MiniGame);

    d.Action("TeleportToNextMiniGame", &DebugOptions::TeleportToNextMiniGame).Category(Teleportation);
    d.Action("TeleportToPreEnding", &DebugOptions::TeleportToPreEnding).Category(Teleportation);
    d.Action("TeleportToEnding", &DebugOptions::TeleportToEnding).Category(Teleportation);

    // The four upgrade properties are registered under their setters' names, Set prefix included,
    // and it is these names that RefreshAll raises.
    d.Property("SetPowerUpgradeLevel", &DebugOptions::PowerUpgradeLevel, &DebugOptions::SetPowerUpgradeLevel)
        .Category(Upgrades);
    d.Property("SetRateUpgradeLevel", &DebugOptions::RateUpgradeLevel, &DebugOptions::SetRateUpgradeLevel)
        .Category(Upgrades);
    d.Property("SetRangeUpgradeLevel", &DebugOptions::RangeUpgradeLevel, &DebugOptions::SetRangeUpgradeLevel)
        .Category(Upgrades);
    d.Property("SetIncomeUpgradeLevel", &DebugOptions::IncomeUpgradeLevel, &DebugOptions::SetIncomeUpgradeLevel)
        .Category(Upgrades);

    d.Property("MainPlayerRunnerForwardSpeed", &DebugOptions::MainPlayerRunnerForwardSpeed,
               &DebugOptions::SetMainPlayerRunnerForwardSpeed)
        .Category(MainPlayer);
    d.Property("MainPlayerInputRadiusInInch", &DebugOptions::MainPlayerInputRadiusInInch,
               &DebugOptions::SetMainPlayerInputRadiusInInch)
        .Category(MainPlayer);

    d.Property("Distance", &DebugOptions::Distance, &DebugOptions::SetDistance).Category(Camera);
    d.Property("Height", &DebugOptions::Height, &DebugOptions::SetHeight).Category(Camera);
    d.Property("PanAngle", &DebugOptions::PanAngle, &DebugOptions::SetPanAngle).Category(Camera);
    d.Property("TiltAngle", &DebugOptions::TiltAngle, &DebugOptions::SetTiltAngle).Category(Camera);
    // The one property here that declares a range; the others accept whatever value their setters
    // let through.
    d.Property("PositionClampFactor", &DebugOptions::PositionClampFactor, &DebugOptions::SetPositionClampFactor)
        .Range(0, 100)
        .Category(Camera);
    d.Property("ShakeAmount", &DebugOptions::ShakeAmount, &DebugOptions::SetShakeAmount).Category(Camera);
    d.Property("ShakeDuration", &DebugOptions::ShakeDuration, &DebugOptions::SetShakeDuration).Category(Camera);

    d.Action("AddMoney_5K", &DebugOptions::AddMoney_5K).Category(Cheats);
    d.Action("AddMoney_500K", &DebugOptions::AddMoney_500K).Category(Cheats);
    // Ties the event to the described type, so the names raised by SetJumpToLevel and RefreshAll
    // can reach whoever watches the object through reflection.
    d.ChangedEvent(&DebugOptions::PropertyChanged);
}
