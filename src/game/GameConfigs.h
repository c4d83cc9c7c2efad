/*
 * Gathers the tuning values as plain members with their defaults beside them, so a newly made
 * object holds usable numbers before any data is loaded. Copying takes the values but not the role
 * of Instance, which belongs to the object Initialize was called on. Describe is the other half of
 * each tuning field: it gives the member its name for reflection, so the two have to be changed
 * together.
 */
#pragma once
// The game's tuning values in one authored asset (content/configs/game_configs.json). The game
// manager makes a working copy at start-up and remote configuration overlays it once; every
// system reads the copy through GameConfigs::Instance(). Material fields are flat colours (our
// materials are colours); sprite fields name a built-in sprite.

#include "engine/core/Color.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>
#include <string>
#include <vector>

class GameConfigs {
public:
    // Needed because declaring the copy constructor below suppresses the implicit default one.
    GameConfigs() = default;
    // Declared outright because the class has its own destructor. With no move operations, a move
    // falls back to a copy and leaves the source intact.
    GameConfigs(const GameConfigs&) = default;
    GameConfigs& operator=(const GameConfigs&) = default;
    // The Instance goes with its object, so a torn-down game never leaves it dangling.
    ~GameConfigs();

    // The configuration in force (the working copy), or null before start-up made one.
    static GameConfigs* Instance();
    // Makes this object the Instance.
    void Initialize();
    // Overlays remote values onto this object once.
    void ApplyRemoteConfig();
    // Not listed in Describe, since it records the object's state and is not a tuning value. It is
    // copied with the rest, so a copy made after the overlay also reads true.
    bool IsRemoteConfigApplied = false;

    // Loads the authored asset strictly; throws engine::ContentError naming file and path.
    static std::unique_ptr<GameConfigs> LoadAuthored(const std::string& path);

    // General and economy
    bool AutoRemoteConfig = true;
    // Zero is the default and the lowest value Describe allows.
    int LevelSkipCountAtRepeat = 0;
    int StartingMoney = 0;
    int LevelCompleteRewardAmountMoney = 100;
    int EnemyEliminationReward = 10;

    // Player character and guns
    float MainPlayerStartDistance = 5;
    // Runs four times as fast as the mini game default of 2.
    float MainPlayerRunnerForwardSpeed = 8;
    float MainPlayerRunnerMoveTweenSpeed = 8;
    float MainPlayerMiniGameForwardSpeed = 2;
    float MainPlayerMiniGameMoveTweenSpeed = 4;
    float MainPlayerAngularSpeed = 20;
    float MainPlayerInputRadiusInInch = 2;
    float MainGunFollowTweenSpeed = 1;
    float MainGunSpacing = 0.75f;
    bool EnableProjectileThrower = true;
    float ProjectileTravelSpeed = 10;
    int EnemyHealth = 0;
    // The colours have no value here and start as whatever a default Color is.
    engine::Color EnemyDefaultMaterial;
    engine::Color EnemyHitMaterial;
    engine::Color EnemyDeathMaterial;
    // The three percent lists start out the same, yet are held apart so that each stat can have
    // its own curve.
    std::vector<float> MainGunPowerPercentPerLevel{0, 80, 100};
    std::vector<float> MainGunRatePercentPerLevel{0, 80, 100};
    std::vector<float> MainGunRangePercentPerLevel{0, 80, 100};
    float GunStatMinPercent = 0;
    float GunStatMaxPercent = 1000;
    // The damage, rate and range pairs all default to 1 and 2; real spreads are expected from the
    // data.
    float GunMinPowerDamage = 1;
    float GunMaxPowerDamage = 2;
    float GunMinRateProjectileCount = 1;
    float GunMaxRateProjectileCount = 2;
    float GunMinRangeDistance = 1;
    float GunMaxRangeDistance = 2;

    // Pre-ending road, obstacles and speed bands
    float PreEndingRoadInitialSpace = 15;
    float PreEndingRoadZForwardDistanceJump = 10;
    // A list of two numbers, both below the default maximum of 18.
    std::vector<int> PreEndingRoadDepth{2, 4};
    int PreEndingRoadDepthMax = 18;
    // By position, the defaults pair health 10 with reward 30 and health 15 with reward 50.
    std::vector<int> PreEndingRoadBreakableHealth{10, 15};
    std::vector<int> PreEndingRoadBreakableMoneyReward{30, 50};
    int ObstacleHitCount = 3;
    float SpeedBandSpeedUpMultiplier = 2;
    // The reciprocal of the speed-up default, so one of each multiplies out to 1.
    float SpeedBandSlowDownMultiplier = 0.5f;
    int RoadBreakableObstacleMoneyReward = 10;

    // Camera framings
    float CameraRunnerModeDistance = 12;
    float CameraRunnerModeHeight = 1;
    float CameraRunnerModeTiltAngle = 22;
    float CameraRunnerModePanAngle = 0;
    float CameraRunnerModeOffsetZ = 0;
    // The mini game and pre-ending framings share these defaults, closer and steeper than the
    // runner's 12 and 22.
    float CameraMiniGameModeDistance = 6;
    float CameraMiniGameModeHeight = 1;
    float CameraMiniGameModeTiltAngle = 35;
    float CameraMiniGameModePanAngle = 0;
    float CameraMiniGameModeOffsetZ = 0;
    float CameraPreEndingModeDistance = 6;
    float CameraPreEndingModeHeight = 1;
    float CameraPreEndingModeTiltAngle = 35;
    float CameraPreEndingModePanAngle = 0;
    float CameraPreEndingModeOffsetZ = 0;
    float CameraPreEndingModeFarClipDistance = 300;

    // Mini game and skills
    int MiniGameMaxChipCount = 6;
    // Two levels by default; the list's length sets how many there are values for.
    std::vector<int> MiniGameLevelXPs{100, 200};
    float MiniGameItemBaseMaxValue = 100;
    float MiniGameCardHorizontalSpacing = 1;
    float MiniGameCardVerticalSpacing = 1;
    // Empty unless the data fills it, so an index into it has to be checked.
    std::vector<engine::Color> CardMaterials;
    std::string UnknownSkillSprite;
    // Empty by default, which loading accepts without a warning; a filled list should hold four
    // values.
    std::vector<float> ChipMaxValuePerTier;
    float BulletSizeSkillMultiplier = 2;
    float BulletCriticalSkillDamageMultiplier = 2;
    float BulletCriticalSkillFactor = 20;
    int BulletRicochetHealth = 3;
    float BulletRicochetMaxTargetDistance = 20;
    float FireRateSkillEffectPercent = 2;
    float DamageSkillEffectPercent = 2;
    float RangeSkillEffectPercent = 2;
    float FireBulletBurnInterval = 0.5f;
    int FireBulletBurnCount = 3;
    float FireBulletDamage = 3;
    // Starts with the same numbers as burning: 0.5, 3 and 3.
    float BleedingInterval = 0.5f;
    int BleedingCount = 3;
    float BleedingBulletDamage = 3;
    float DoubleFireProjectileAngle = 15;
    float ExplosionSkillRadius = 3;
    // A factor, whereas the drop rate below is written as 30 and not 0.3.
    float ExplosionSkillDamageMultiplier = 0.5f;
    float MoneyBulletSkillDropRate = 30;
    float ConveyorBeltSlideSpeed = 20;

    // Math gates
    int MathGateRevealToHiddenGateRequiredHitCount = 0;
    engine::Color MathGatePowerBodyMaterial;
    engine::Color MathGateRateBodyMaterial;
    engine::Color MathGateRangeBodyMaterial;
    engine::Color MathGateShuffleBodyMaterial;
    float MathGatePowerEffectMultiplier = 20;
    float MathGateRateEffectMultiplier = 25;
    float MathGateRangeEffectMultiplier = 30;
    int MathGateShuffleLevelUpLimit = 100;
    std::string MathGateShuffleIconSprite;
    // This default already sits at the top of its described range.
    float MathGateLayeredMaxHealth = 100;
    float MathGateLayeredExplosionForce = 100;
    float MathGateLayeredExplosionRadius = 100;
    float MathGateLayeredExplosionUpwardModifier = 100;
    bool EnableMathGateLimit = false;
    // Present even while the limit is switched off, as it is by default.
    std::vector<int> MathGateLimits{20, 30, 40};
    bool EnableMathGateMinimumLimit = false;

    // Finish, offers and switches
    float FinishBonusMoneyPointerRotateDuration = 3;
    // Ordered from the highest multiplier down; the length is free, and a reader should take it
    // from the list.
    std::vector<float> FinishBonusMoneyBarMultipliers{3, 2, 1.5f};
    float FinishBonusMoneyRewardRandomnessPercent = 10;
    bool OfferPopupsDisplayRealValues = true;
    float OfferPopupsRealValueMultiplier = 10;
    bool OfferPopupsCanBeShownIfClaimedAtSameLevel = false;
    bool EnableMathGateLimitPopup = true;
    bool MathGateLimitPopupCanShownAtSessionStart = false;
    // The popup is on by default but barred at session start, with levels 2 and 4 listed.
    std::vector<int> MathGateLimitPopupShownReadableLevelIndexes{2, 4};
    bool EnableExamplePopup = true;
    bool ExamplePopupCanShownAtSessionStart = false;
    std::vector<int> ExamplePopupShownReadableLevelIndexes{2, 4};
    bool EnableNoAdsOfferPopup = true;
    int NoAdsPopupOfferInitialAdCountRequired = 3;
    int NoAdsPopupOfferRepeatAdCountRequired = 5;
    bool EnableNoAdsIAP = true;
    float HapticIntervalLimit = 0.15f;
    // The debug options are off by default, though this amount is always filled in.
    int AddCurrencyCheatAmount = 5000;
    bool EnableDebugOptions = false;
    bool EnableCursorImage = false;
    float BackgroundDesaturation = 0;
    bool HideUnnecessaryUI = false;
    bool ShuffleGunAtMiniGame = false;
    bool ScaleMainGun = false;

    // A tuning member added above stays unknown to reflection until it gets a line there.
    static void Describe(engine::TypeDescriptor<GameConfigs>& d);
};
