/*
 * Keeps one process-wide pointer to the configuration in force and fills configuration objects
 * from JSON and remote values. LoadAuthored returns an object that nobody can reach through
 * Instance until Initialize is called on it or on a copy. ApplyRemoteConfig then changes that same
 * object in place, so code that reads through the pointer sees the new values, while values copied
 * out earlier stay old. Describe gives reflection the name, category and, for some fields, the
 * bounds of the tuning values.
 */
#include "game/GameConfigs.h"

#include "engine/content/JsonLoading.h"
#include "utilities/RemoteConfigHelper.h"

namespace {
// Does not own the object; whoever holds the configuration must keep it alive while it is in use.
GameConfigs* instance = nullptr;
}

GameConfigs::~GameConfigs() {
    // Copies and the authored original can be destroyed freely, since the pointer is cleared only
    // by the object it points to.
    if (instance == this) instance = nullptr;
}

// Can be null both before Initialize and after the registered object is gone, so code running at
// start-up or teardown has to check.
GameConfigs* GameConfigs::Instance() { return instance; }

// The last caller wins, and the earlier object is neither changed nor destroyed. The address is
// what gets registered: assigning another configuration to this object updates what readers see,
// but copying this object elsewhere does not move the registration.
void GameConfigs::Initialize() { instance = this; }

void GameConfigs::ApplyRemoteConfig() {
    // The authored switch is passed along with the object, so it has to be loaded before this call
    // to have a say.
    RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, AutoRemoteConfig);
    // Set whatever the helper did with the values: true means that this step has run, not that a
    // value was changed.
    IsRemoteConfigApplied = true;
}

std::unique_ptr<GameConfigs> GameConfigs::LoadAuthored(const std::string& path) {
    // The JSON is read before anything is returned, so a load error leaves this function as an
    // exception and the current Instance stays as it was.
    auto configs = std::make_unique<GameConfigs>(engine::LoadJsonFile<GameConfigs>(path));
    // An empty list passes silently, as does one of exactly 4. A list of 3 is reported but still
    // loaded as it stands, so code that indexes by tier cannot count on four entries.
    if (configs->ChipMaxValuePerTier.size() != 4 && !configs->ChipMaxValuePerTier.empty()) {
        engine::Log::Warning("{}: ChipMaxValuePerTier holds {} values; it needs one per skill tier (4)", path,
                             configs->ChipMaxValuePerTier.size());
    }
    return configs;
}

// The quoted name is what reflection knows a field by; renaming the member alone leaves it
// unchanged, while changing the string changes the name for data as well. A category is set on
// each line and does not carry over to the next one, so the order of lines does not decide the
// grouping.
void GameConfigs::Describe(engine::TypeDescriptor<GameConfigs>& d) {
    // This is the switch ApplyRemoteConfig hands to the remote helper, and it is marked NotBound
    // here.
    d.Field("AutoRemoteConfig", &GameConfigs::AutoRemoteConfig).NotBound().Category("General");
    d.Field("LevelSkipCountAtRepeat", &GameConfigs::LevelSkipCountAtRepeat).Range(0, 1000).Category("General");
    // The money amounts carry no declared bounds, so a negative amount is not ruled out by this
    // description.
    d.Field("StartingMoney", &GameConfigs::StartingMoney).Category("Economy");
    d.Field("LevelCompleteRewardAmountMoney", &GameConfigs::LevelCompleteRewardAmountMoney).Category("Economy");
    d.Field("EnemyEliminationReward", &GameConfigs::EnemyEliminationReward).Category("Economy");

    d.Field("MainPlayerStartDistance", &GameConfigs::MainPlayerStartDistance).Category("Player");
    // The lower bound of 0.1 excludes a standstill and running backwards; the mini game's forward
    // speed has the same bounds.
    d.Field("MainPlayerRunnerForwardSpeed", &GameConfigs::MainPlayerRunnerForwardSpeed).Range(0.1, 100).Category("Player");
    // Unlike the forward speeds, the tween speeds have no declared bounds.
    d.Field("MainPlayerRunnerMoveTweenSpeed", &GameConfigs::MainPlayerRunnerMoveTweenSpeed).Category("Player");
    d.Field("MainPlayerMiniGameForwardSpeed", &GameConfigs::MainPlayerMiniGameForwardSpeed).Range(0.1, 100).Category("Player");
    d.Field("MainPlayerMiniGameMoveTweenSpeed", &GameConfigs::MainPlayerMiniGameMoveTweenSpeed).Category("Player");
    d.Field("MainPlayerAngularSpeed", &GameConfigs::MainPlayerAngularSpeed).Category("Player");
    d.Field("MainPlayerInputRadiusInInch", &GameConfigs::MainPlayerInputRadiusInInch).Category("Player");
    d.Field("MainGunFollowTweenSpeed", &GameConfigs::MainGunFollowTweenSpeed).Category("Guns");
    d.Field("MainGunSpacing", &GameConfigs::MainGunSpacing).Category("Guns");
    d.Field("EnableProjectileThrower", &GameConfigs::EnableProjectileThrower).Category("Guns");
    // Zero is excluded here too, so a described projectile speed is positive.
    d.Field("ProjectileTravelSpeed", &GameConfigs::ProjectileTravelSpeed).Range(0.1, 1000).Category("Guns");
    // The enemy fields sit between gun fields but belong to Obstacles by their category. All four
    // are NotBound.
    d.Field("EnemyHealth", &GameConfigs::EnemyHealth).NotBound().Category("Obstacles");
    d.Field("EnemyDefaultMaterial", &GameConfigs::EnemyDefaultMaterial).NotBound().Category("Obstacles");
    d.Field("EnemyHitMaterial", &GameConfigs::EnemyHitMaterial).NotBound().Category("Obstacles");
    d.Field("EnemyDeathMaterial", &GameConfigs::EnemyDeathMaterial).NotBound().Category("Obstacles");
    // Three lists of the same shape, one for each gun stat; a change in the number of levels has
    // to be made in each of them.
    d.Field("MainGunPowerPercentPerLevel", &GameConfigs::MainGunPowerPercentPerLevel).Category("Guns");
    d.Field("MainGunRatePercentPerLevel", &GameConfigs::MainGunRatePercentPerLevel).Category("Guns");
    d.Field("MainGunRangePercentPerLevel", &GameConfigs::MainGunRangePercentPerLevel).Category("Guns");
    // One pair of percent limits, with no separate pair for power, rate or range.
    d.Field("GunStatMinPercent", &GameConfigs::GunStatMinPercent).Category("Guns");
    d.Field("GunStatMaxPercent", &GameConfigs::GunStatMaxPercent).Category("Guns");
    // The two damage ends are bounded separately, each from 0 to 100000. Nothing in these bounds
    // ties one to the other, so the data has to keep the minimum at or below the maximum.
    d.Field("GunMinPowerDamage", &GameConfigs::GunMinPowerDamage).Range(0, 100000).Category("Guns");
    d.Field("GunMaxPowerDamage", &GameConfigs::GunMaxPowerDamage).Range(0, 100000).Category("Guns");
    // The count and distance pairs below have no bounds, unlike the damage pair above.
    d.Field("GunMinRateProjectileCount", &GameConfigs::GunMinRateProjectileCount).Category("Guns");
    d.Field("GunMaxRateProjectileCount", &GameConfigs::GunMaxRateProjectileCount).Category("Guns");
    d.Field("GunMinRangeDistance", &GameConfigs::GunMinRangeDistance).Category("Guns");
    d.Field("GunMaxRangeDistance", &GameConfigs::GunMaxRangeDistance).Category("Guns");

    d.Field("PreEndingRoadInitialSpace", &GameConfigs::PreEndingRoadInitialSpace).Category("Pre-ending");
    d.Field("PreEndingRoadZForwardDistanceJump", &GameConfigs::PreEndingRoadZForwardDistanceJump).Category("Pre-ending");
    // The depth list and the depth maximum are separate fields, and no relation between them is
    // declared.
    d.Field("PreEndingRoadDepth", &GameConfigs::PreEndingRoadDepth).Category("Pre-ending");
    d.Field("PreEndingRoadDepthMax", &GameConfigs::PreEndingRoadDepthMax).Category("Pre-ending");
    // Health and reward are parallel lists by their defaults, with two entries each; lengthening
    // one calls for a look at the other.
    d.Field("PreEndingRoadBreakableHealth", &GameConfigs::PreEndingRoadBreakableHealth).Category("Pre-ending");
    d.Field("PreEndingRoadBreakableMoneyReward", &GameConfigs::PreEndingRoadBreakableMoneyReward).Category("Pre-ending");
    d.Field("ObstacleHitCount", &GameConfigs::ObstacleHitCount).Category("Obstacles");
    // Both multipliers share one range, which keeps them positive but does not force the first
    // above 1 or the second below 1. Swapped values would pass these bounds.
    d.Field("SpeedBandSpeedUpMultiplier", &GameConfigs::SpeedBandSpeedUpMultiplier).Range(0.01, 100).Category("Obstacles");
    d.Field("SpeedBandSlowDownMultiplier", &GameConfigs::SpeedBandSlowDownMultiplier).Range(0.01, 100).Category("Obstacles");
    d.Field("RoadBreakableObstacleMoneyReward", &GameConfigs::RoadBreakableObstacleMoneyReward).Category("Obstacles");

    // The camera values come as three sets with the same five names: distance, height, tilt, pan
    // and offset. A value added to one set usually needs its counterpart in the other two, here
    // and among the members.
    d.Field("CameraRunnerModeDistance", &GameConfigs::CameraRunnerModeDistance).Category("Camera");
    d.Field("CameraRunnerModeHeight", &GameConfigs::CameraRunnerModeHeight).Category("Camera");
    d.Field("CameraRunnerModeTiltAngle", &GameConfigs::CameraRunnerModeTiltAngle).Category("Camera");
    d.Field("CameraRunnerModePanAngle", &GameConfigs::CameraRunnerModePanAngle).Category("Camera");
    d.Field("CameraRunnerModeOffsetZ", &GameConfigs::CameraRunnerModeOffsetZ).Category("Camera");
    d.Field("CameraMiniGameModeDistance", &GameConfigs::CameraMiniGameModeDistance).Category("Camera");
    d.Field("CameraMiniGameModeHeight", &GameConfigs::CameraMiniGameModeHeight).Category("Camera");
    d.Field("CameraMiniGameModeTiltAngle", &GameConfigs::CameraMiniGameModeTiltAngle).Category("Camera");
    d.Field("CameraMiniGameModePanAngle", &GameConfigs::CameraMiniGameModePanAngle).Category("Camera");
    d.Field("CameraMiniGameModeOffsetZ", &GameConfigs::CameraMiniGameModeOffsetZ).Category("Camera");
    d.Field("CameraPreEndingModeDistance", &GameConfigs::CameraPreEndingModeDistance).Category("Camera");
    d.Field("CameraPreEndingModeHeight", &GameConfigs::CameraPreEndingModeHeight).Category("Camera");
    d.Field("CameraPreEndingModeTiltAngle", &GameConfigs::CameraPreEndingModeTiltAngle).Category("Camera");
    d.Field("CameraPreEndingModePanAngle", &GameConfigs::CameraPreEndingModePanAngle).Category("Camera");
    d.Field("CameraPreEndingModeOffsetZ", &GameConfigs::CameraPreEndingModeOffsetZ).Category("Camera");
    // The pre-ending set alone has a far clip distance; the runner and mini game sets have no such
    // field.
    d.Field("CameraPreEndingModeFarClipDistance", &GameConfigs::CameraPreEndingModeFarClipDistance).Category("Camera");

    d.Field("MiniGameMaxChipCount", &GameConfigs::MiniGameMaxChipCount).Category("Mini game");
    d.Field("MiniGameLevelXPs", &GameConfigs::MiniGameLevelXPs).Category("Mini game");
    d.Field("MiniGameItemBaseMaxValue", &GameConfigs::MiniGameItemBaseMaxValue).Category("Mini game");
    d.Field("MiniGameCardHorizontalSpacing", &GameConfigs::MiniGameCardHorizontalSpacing).Category("Mini game");
    d.Field("MiniGameCardVerticalSpacing", &GameConfigs::MiniGameCardVerticalSpacing).Category("Mini game");
    // The card colours and the sprite name below are NotBound, while the numbers around them are
    // not marked so.
    d.Field("CardMaterials", &GameConfigs::CardMaterials).NotBound().Category("Mini game");
    d.Field("UnknownSkillSprite", &GameConfigs::UnknownSkillSprite).NotBound().Category("Mini game");
    // The one list whose length LoadAuthored looks at.
    d.Field("ChipMaxValuePerTier", &GameConfigs::ChipMaxValuePerTier).Category("Mini game");
    d.Field("BulletSizeSkillMultiplier", &GameConfigs::BulletSizeSkillMultiplier).Category("Skills");
    d.Field("BulletCriticalSkillDamageMultiplier", &GameConfigs::BulletCriticalSkillDamageMultiplier).Category("Skills");
    d.Field("BulletCriticalSkillFactor", &GameConfigs::BulletCriticalSkillFactor).Category("Skills");
    d.Field("BulletRicochetHealth", &GameConfigs::BulletRicochetHealth).Category("Skills");
    d.Field("BulletRicochetMaxTargetDistance", &GameConfigs::BulletRicochetMaxTargetDistance).Category("Skills");
    // The three stat skills mirror the gun stats, with one percent value for rate, damage and
    // range each.
    d.Field("FireRateSkillEffectPercent", &GameConfigs::FireRateSkillEffectPercent).Category("Skills");
    d.Field("DamageSkillEffectPercent", &GameConfigs::DamageSkillEffectPercent).Category("Skills");
    d.Field("RangeSkillEffectPercent", &GameConfigs::RangeSkillEffectPercent).Category("Skills");
    // Burning and bleeding are described by the same three values, an interval, a count and a
    // damage, so each can be tuned without touching the other.
    d.Field("FireBulletBurnInterval", &GameConfigs::FireBulletBurnInterval).Category("Skills");
    d.Field("FireBulletBurnCount", &GameConfigs::FireBulletBurnCount).Category("Skills");
    d.Field("FireBulletDamage", &GameConfigs::FireBulletDamage).Category("Skills");
    d.Field("BleedingInterval", &GameConfigs::BleedingInterval).Category("Skills");
    d.Field("BleedingCount", &GameConfigs::BleedingCount).Category("Skills");
    d.Field("BleedingBulletDamage", &GameConfigs::BleedingBulletDamage).Category("Skills");
    d.Field("DoubleFireProjectileAngle", &GameConfigs::DoubleFireProjectileAngle).Category("Skills");
    d.Field("ExplosionSkillRadius", &GameConfigs::ExplosionSkillRadius).Category("Skills");
    d.Field("ExplosionSkillDamageMultiplier", &GameConfigs::ExplosionSkillDamageMultiplier).Category("Skills");
    d.Field("MoneyBulletSkillDropRate", &GameConfigs::MoneyBulletSkillDropRate).Category("Skills");
    // Grouped under Mini game although it follows the skill values.
    d.Field("ConveyorBeltSlideSpeed", &GameConfigs::ConveyorBeltSlideSpeed).Category("Mini game");

    d.Field("MathGateRevealToHiddenGateRequiredHitCount", &GameConfigs::MathGateRevealToHiddenGateRequiredHitCount)
        .Category("Math gates");
    // The body colours and the icon sprite below are NotBound; the gate numbers are not.
    d.Field("MathGatePowerBodyMaterial", &GameConfigs::MathGatePowerBodyMaterial).NotBound().Category("Math gates");
    d.Field("MathGateRateBodyMaterial", &GameConfigs::MathGateRateBodyMaterial).NotBound().Category("Math gates");
    d.Field("MathGateRangeBodyMaterial", &GameConfigs::MathGateRangeBodyMaterial).NotBound().Category("Math gates");
    d.Field("MathGateShuffleBodyMaterial", &GameConfigs::MathGateShuffleBodyMaterial).NotBound().Category("Math gates");
    // The default multipliers of 20, 25 and 30 lie well inside this range.
    d.Field("MathGatePowerEffectMultiplier", &GameConfigs::MathGatePowerEffectMultiplier).Range(0, 100).Category("Math gates");
    d.Field("MathGateRateEffectMultiplier", &GameConfigs::MathGateRateEffectMultiplier).Range(0, 100).Category("Math gates");
    d.Field("MathGateRangeEffectMultiplier", &GameConfigs::MathGateRangeEffectMultiplier).Range(0, 100).Category("Math gates");
    d.Field("MathGateShuffleLevelUpLimit", &GameConfigs::MathGateShuffleLevelUpLimit).Category("Math gates");
    d.Field("MathGateShuffleIconSprite", &GameConfigs::MathGateShuffleIconSprite).NotBound().Category("Math gates");
    // The default of 100 is also the upper bound, so a higher maximum health needs this range
    // widened first.
    d.Field("MathGateLayeredMaxHealth", &GameConfigs::MathGateLayeredMaxHealth).Range(0, 100).Category("Math gates");
    d.Field("MathGateLayeredExplosionForce", &GameConfigs::MathGateLayeredExplosionForce).Category("Math gates");
    d.Field("MathGateLayeredExplosionRadius", &GameConfigs::MathGateLayeredExplosionRadius).Category("Math gates");
    d.Field("MathGateLayeredExplosionUpwardModifier", &GameConfigs::MathGateLayeredExplosionUpwardModifier)
        .Category("Math gates");
    // The switches are separate from the list of limits, so turning the limit off keeps its values
    // for later.
    d.Field("EnableMathGateLimit", &GameConfigs::EnableMathGateLimit).Category("Math gates");
    d.Field("MathGateLimits", &GameConfigs::MathGateLimits).Category("Math gates");
    d.Field("EnableMathGateMinimumLimit", &GameConfigs::EnableMathGateMinimumLimit).Category("Math gates");

    // None of the finish values declares bounds, so a zero duration or an empty multiplier list is
    // not excluded here.
    d.Field("FinishBonusMoneyPointerRotateDuration", &GameConfigs::FinishBonusMoneyPointerRotateDuration).Category("Finish");
    d.Field("FinishBonusMoneyBarMultipliers", &GameConfigs::FinishBonusMoneyBarMultipliers).Category("Finish");
    d.Field("FinishBonusMoneyRewardRandomnessPercent", &GameConfigs::FinishBonusMoneyRewardRandomnessPercent)
        .Category("Finish");
    d.Field("OfferPopupsDisplayRealValues", &GameConfigs::OfferPopupsDisplayRealValues).Category("Offers");
    d.Field("OfferPopupsRealValueMultiplier", &GameConfigs::OfferPopupsRealValueMultiplier).Category("Offers");
    d.Field("OfferPopupsCanBeShownIfClaimedAtSameLevel", &GameConfigs::OfferPopupsCanBeShownIfClaimedAtSameLevel)
        .Category("Offers");
    // Each of the two level-based popups has the same trio: a switch, a session start flag and a
    // list of levels. A further popup of this kind needs three lines here and three members.
    d.Field("EnableMathGateLimitPopup", &GameConfigs::EnableMathGateLimitPopup).Category("Offers");
    d.Field("MathGateLimitPopupCanShownAtSessionStart", &GameConfigs::MathGateLimitPopupCanShownAtSessionStart)
        .Category("Offers");
    d.Field("MathGateLimitPopupShownReadableLevelIndexes", &GameConfigs::MathGateLimitPopupShownReadableLevelIndexes)
        .Category("Offers");
    d.Field("EnableExamplePopup", &GameConfigs::EnableExamplePopup).Category("Offers");
    d.Field("ExamplePopupCanShownAtSessionStart", &GameConfigs::ExamplePopupCanShownAtSessionStart).Category("Offers");
    d.Field("ExamplePopupShownReadableLevelIndexes", &GameConfigs::ExamplePopupShownReadableLevelIndexes)
        .Category("Offers");
    d.Field("EnableNoAdsOfferPopup", &GameConfigs::EnableNoAdsOfferPopup).Category("Offers");
    // The first showing and the repeats have their own ad counts, 3 and 5 by default.
    d.Field("NoAdsPopupOfferInitialAdCountRequired", &GameConfigs::NoAdsPopupOfferInitialAdCountRequired)
        .Category("Offers");
    d.Field("NoAdsPopupOfferRepeatAdCountRequired", &GameConfigs::NoAdsPopupOfferRepeatAdCountRequired)
        .Category("Offers");
    // Despite its subject, this switch is filed under Switches, not with the offers above.
    d.Field("EnableNoAdsIAP", &GameConfigs::EnableNoAdsIAP).Category("Switches");
    d.Field("HapticIntervalLimit", &GameConfigs::HapticIntervalLimit).Category("Switches");
    d.Field("AddCurrencyCheatAmount", &GameConfigs::AddCurrencyCheatAmount).Category("Switches");
    d.Field("EnableDebugOptions", &GameConfigs::EnableDebugOptions).Category("Switches");
    d.Field("EnableCursorImage", &GameConfigs::EnableCursorImage).NotBound().Category("Switches");
    // A fraction, not a percentage: 0.25 is a quarter, and 25 is out of range.
    d.Field("BackgroundDesaturation", &GameConfigs::BackgroundDesaturation).Range(0, 1).Category("Switches");
    // These last three switches are NotBound, as is the cursor image above, unlike the debug
    // switch.
    d.Field("HideUnnecessaryUI", &GameConfigs::HideUnnecessaryUI).NotBound().Category("Switches");
    d.Field("ShuffleGunAtMiniGame", &GameConfigs::ShuffleGunAtMiniGame).NotBound().Category("Switches");
    d.Field("ScaleMainGun", &GameConfigs::ScaleMainGun).NotBound().Category("Switches");
}
