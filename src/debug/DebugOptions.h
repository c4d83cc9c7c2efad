#pragma once
// What testers change in the running game from the debug options panel: one shared object,
// Current, whose operations are the panel's buttons and whose properties its editable values,
// grouped by category. Reading a property shows the game's value now; writing it changes the
// game. Everything is reached through the game's singletons at the moment of use, so an option
// used before the game has loaded, or without a level, logs a warning and changes nothing.

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/TypeDescriptor.h"

#include <optional>
#include <string>

class CameraController;
class GameManager;
class GameplayController;
class MainPlayerController;
class RoadManager;

class DebugOptions {
public:
    // The panel's group titles.
    static constexpr const char* MainControls = "Main Controls";
    static constexpr const char* Level = "Level";
    static constexpr const char* MiniGame = "Mini Game";
    static constexpr const char* Teleportation = "Teleportation";
    static constexpr const char* Upgrades = "Upgrades";
    static constexpr const char* MainPlayer = "Gameplay - Main Player";
    static constexpr const char* Camera = "Camera";
    static constexpr const char* Cheats = "Cheats";

    // Made once at start-up (the main scene) and registered with the panel.
    DebugOptions();
    ~DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    // The shared instance; null while none exists.
    static DebugOptions* Current() { return _current; }

    // Main Controls
    void ResetSaveData();
    void HardRestart();

    // Level: the readable level number (stored index + 1). Writing n > 0 stores n − 1 and
    // plays that level from its start; 0 or less changes nothing.
    int JumpToLevel() const;
    void SetJumpToLevel(int readableLevel);
    void ReloadCurrentLevel();

    // Mini Game: every chip mini game of the level tries to gain that much experience.
    void AddXPToMiniGames_5K();
    void AddXPToMiniGames_500K();

    // Teleportation: the character jumps, and the camera with it. The next mini game is the one
    // whose stretch of road holds the character now; where there is none, nothing moves.
    void TeleportToNextMiniGame();
    void TeleportToPreEnding();
    void TeleportToEnding();

    // Upgrades: the item's level (1-based; 0 without the item). Writing takes it there one level
    // at a time, never below 1 nor above MaxDebugUpgradeLevel (or the item's own maximum);
    // going down works only while the panel is open, as the items allow.
    static constexpr int MaxDebugUpgradeLevel = 200;
    int PowerUpgradeLevel() const;
    void SetPowerUpgradeLevel(int level);
    int RateUpgradeLevel() const;
    void SetRateUpgradeLevel(int level);
    int RangeUpgradeLevel() const;
    void SetRangeUpgradeLevel(int level);
    int IncomeUpgradeLevel() const;
    void SetIncomeUpgradeLevel(int level);

    // Gameplay - Main Player: the configuration's values of these names.
    float MainPlayerRunnerForwardSpeed() const;
    void SetMainPlayerRunnerForwardSpeed(float value);
    float MainPlayerInputRadiusInInch() const;
    void SetMainPlayerInputRadiusInInch(float value);

    // Camera: the camera controller's framing and shake. A change snaps the camera, so it
    // shows while the panel holds the game still.
    float Distance() const;
    void SetDistance(float value);
    float Height() const;
    void SetHeight(float value);
    float PanAngle() const;
    void SetPanAngle(float value);
    float TiltAngle() const;
    void SetTiltAngle(float value);
    int PositionClampFactor() const;
    void SetPositionClampFactor(int value);
    float ShakeAmount() const;
    void SetShakeAmount(float value);
    float ShakeDuration() const;
    void SetShakeDuration(float value);

    // Cheats: money paid as it is, with no source, so no analytics transaction is sent.
    void AddMoney_5K();
    void AddMoney_500K();

    // Tells the panel to read every value again.
    void RefreshAll();
    // Writes every property back with its own value (which replays the level jump, too). The
    // shared instance itself is no entry of the panel, so no property needs keeping out.
    void ForceApplySetMethods();

    engine::FieldChangedEvent PropertyChanged;

    static void Describe(engine::TypeDescriptor<DebugOptions>& d);

private:
    // The running game past its loading, or null (logged, naming the option).
    static GameManager* LoadedGame(const char* option);
    static GameplayController* Gameplay(const char* option);
    static CameraController* CameraRig(const char* option);
    static MainPlayerController* Player(const char* option);
    static RoadManager* Roads(const char* option);

    // Moves the character to a road distance with the camera snapping after it.
    static void TeleportTo(float distance, const char* option);
    // Where the character is on the whole road, or nothing (logged).
    static std::optional<float> PlayerRoadDistance(const char* option);
    static void AddMoney(float amount, const char* option);
    static void AddXPToMiniGames(int xp, const char* option);
    // The item of that class, or null (logged when `option` names who asks).
    template <typename Item>
    static Item* FindUpgradeItem(const char* option);
    template <typename Item>
    static int UpgradeLevel();
    template <typename Item>
    static void SetUpgradeLevel(int level, const char* option);
    // Writes one camera value through `write` and snaps the camera.
    template <typename Write>
    void ChangeCamera(const char* option, Write write);

    static inline DebugOptions* _current = nullptr;
};
