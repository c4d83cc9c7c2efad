/*
 * Runs the player's character: it gives the road follower its configured speeds, joins the squad's
 * gun stats to the upgrades and reacts to the colliders the body enters. OnInitialize() sets up
 * the speed band modifier, the hand targets, the upgrade items and the squad that the later calls
 * rely on. After that, control arrives through stage and level changes and through trigger
 * callbacks, which sort colliders by layer. Gates change one stat of the guns, speed bands scale
 * the running speed, other obstacles count as hits and pre-ending blocks kill. The follower,
 * input, squad and IK controller may each be missing; steps that need them are skipped.
 */
#include "runner/MainPlayerController.h"

#include "combat/ObstacleBase.h"
#include "combat/ObstacleSpeedBand.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradesController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/GameConfigs.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/TagsAndLayers.h"
#include "gates/MathGate.h"
#include "gates/MathGatePassNotice.h"
#include "gates/MathGateTypeBase.h"
#include "gates/ShuffleGateType.h"
#include "minigame/ChipMiniGame.h"
#include "runner/ObstacleClearance.h"
#include "squad/GunDataCollectionManager.h"
#include "squad/PetGunController.h"
#include "squad/SquadManager.h"
#include "utilities/AudioManager.h"
#include "utilities/GenericUtilities.h"

#include <algorithm>
#include <cmath>

namespace {

// Tests and tools run characters without a started game; they get the authored defaults.
const GameConfigs& Configs() {
    // Built once and kept, so the returned reference stays valid. The instance is looked up on
    // each call, which lets a game started later replace the defaults.
    static const GameConfigs defaults;
    const GameConfigs* configs = GameConfigs::Instance();
    return configs ? *configs : defaults;
}

// Null when the game, its gameplay controller or the collections are missing; SetLevel() then
// stores the level without touching the stats.
const GunDataCollectionManager* GunCollections() {
    if (!GameManager::HasInstance()) return nullptr;
    const GameplayController* gameplay = GameManager::Instance()->gameplayController.get();
    return gameplay ? gameplay->gunDataCollectionManager.get() : nullptr;
}

}  // namespace

void MainPlayerController::Describe(engine::TypeDescriptor<MainPlayerController>& d) {
    d.Base<PlayerControllerBase>();
    d.Field("runnerFollowerInput", &MainPlayerController::_runnerFollowerInput).Required();
    d.Field("squadManager", &MainPlayerController::_squadManager);
    d.Field("ikController", &MainPlayerController::_ikController);
    d.Field("gunLeftHandPoint", &MainPlayerController::_gunLeftHandPoint);
    d.Field("gunRightHandPoint", &MainPlayerController::_gunRightHandPoint);
}

void MainPlayerController::OnInitialize() {
    const GameConfigs& configs = Configs();
    RunnerFollowerBase* follower = runnerFollower();
    if (follower) {
        follower->baseMovementSpeed = configs.MainPlayerRunnerForwardSpeed;
        follower->baseAngularSpeed = configs.MainPlayerAngularSpeed;
    }
    if (RunnerFollowerInput* input = _runnerFollowerInput.get()) input->inputRadiusInch = configs.MainPlayerInputRadiusInInch;

    if (follower && follower->FinalSpeed()) {
        // The follower made FinalSpeed before it heard the configured speed.
        follower->FinalSpeed()->SetBaseValue(follower->baseMovementSpeed);
        // One modifier is kept for the character's life. Speed bands change its value and reset
        // it, so entering many bands does not pile up modifiers.
        _speedBandModifier = follower->FinalSpeed()->AddModifier(
            VantorGames::Utilities::ModifierValue::Operation::Multiply);
    }

    if (IKController* ik = _ikController.get()) {
        ik->SetIKPoint(IKController::AvatarIKGoal::LeftHand, _gunLeftHandPoint.get());
        ik->SetIKPoint(IKController::AvatarIKGoal::RightHand, _gunRightHandPoint.get());
    }

    // Must come before the squad's Initialize() below, which is handed these items; without a
    // running game they are passed on as null.
    TakeUpgradeItems();
    if (follower) follower->OnAllRoadFinished.Subscribe(*this, [this] { RunnerFollower_OnAllRoadFinished(); });
    if (SquadManager* squad = _squadManager.get()) {
        squad->Initialize(this, _powerUpgradeItem.get(), _rateUpgradeItem.get(), _rangeUpgradeItem.get());
    }
}

void MainPlayerController::TakeUpgradeItems() {
    const GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    const GameplayController* gameplay = game ? game->gameplayController.get() : nullptr;
    const UpgradesController* upgrades = gameplay ? gameplay->upgradesController.get() : nullptr;
    if (!upgrades) return;
    _powerUpgradeItem = upgrades->GetUpgradeItem<PowerUpgradeItem>();
    _rateUpgradeItem = upgrades->GetUpgradeItem<RateUpgradeItem>();
    _rangeUpgradeItem = upgrades->GetUpgradeItem<RangeUpgradeItem>();
    // Bound to the character's life: a destroyed character hears no more upgrades.
    for (UpgradeItemBase* item : {static_cast<UpgradeItemBase*>(_powerUpgradeItem.get()),
                                  static_cast<UpgradeItemBase*>(_rateUpgradeItem.get()),
                                  static_cast<UpgradeItemBase*>(_rangeUpgradeItem.get())}) {
        if (item) item->OnUpgraded.Subscribe(*this, [this](UpgradeItemBase&, int) { UpdateUpgradeStats(); });
    }
}

// All three effects are sent again whichever item was upgraded, and an item that is missing counts
// as 0.
void MainPlayerController::UpdateUpgradeStats() {
    SquadManager* squad = _squadManager.get();
    if (!squad) return;
    squad->UpdateAllProjectileThrowerStats(_powerUpgradeItem ? _powerUpgradeItem->Effect() : 0.0f,
                                           _rateUpgradeItem ? _rateUpgradeItem->Effect() : 0.0f,
                                           _rangeUpgradeItem ? _rangeUpgradeItem->Effect() : 0.0f);
}

// The character is made inactive before the event is raised, so listeners deal with one that has
// already stopped.
void MainPlayerController::RunnerFollower_OnAllRoadFinished() {
    SetActiveState(false);
    OnLevelFinished.Raise();
}

// Movement, input and the pet guns share one flag, so a stopped character neither runs, steers nor
// shoots.
void MainPlayerController::ActiveStateChanged(bool isActive) {
    if (RunnerFollowerBase* follower = runnerFollower()) follower->SetActiveState(isActive);
    if (RunnerFollowerInput* input = _runnerFollowerInput.get()) input->SetActiveState(isActive);
    if (SquadManager* squad = _squadManager.get()) squad->SetPetGunsActiveState(isActive);
}

void MainPlayerController::SetLevel(int level) {
    if (level < 0) return;
    const GunDataCollectionManager* guns = GunCollections();
    const GunDataCollection* main = guns ? guns->GetGunCollection(GunType::Main) : nullptr;
    // Levels past the end use the last entry: with a highest index of 4, asking for 7 stores 4.
    if (main && main->MaxLevelIndex() >= 0) level = std::min(level, main->MaxLevelIndex());
    _mainGunLevel = level;
    SquadManager* squad = _squadManager.get();
    ProjectileThrowerStats* stats = squad ? squad->Stats() : nullptr;
    // The level is already stored by now, so a character without a squad or gun collection still
    // remembers it.
    if (!stats || !main) return;
    const GunData data = main->GetGunData(level);
    stats->Power.SetBasePercent(data.power);
    stats->Rate.SetBasePercent(data.rate);
    stats->Range.SetBasePercent(data.range);
}

void MainPlayerController::ChangeStageMode(GameplayStage stage) {
    const GameConfigs& configs = Configs();
    const bool inMiniGame = stage == GameplayStage::MiniGame;
    if (RunnerFollowerBase* follower = runnerFollower()) {
        if (follower->FinalSpeed()) {
            // Bands act through their own modifier, so changing the base value here leaves a
            // band's multiplier in place.
            follower->FinalSpeed()->SetBaseValue(inMiniGame ? configs.MainPlayerMiniGameForwardSpeed
                                                             : configs.MainPlayerRunnerForwardSpeed);
        }
        // Crossed on purpose: the body catches up faster in the mini game.
        follower->moveTweenSpeed = inMiniGame ? configs.MainPlayerRunnerMoveTweenSpeed
                                              : configs.MainPlayerMiniGameMoveTweenSpeed;
    }
    SquadManager* squad = _squadManager.get();
    PetGunController* mainGun = squad ? squad->MainPetGunController() : nullptr;
    if (inMiniGame) {
        // The mini game is played with the main gun alone, standing still.
        if (squad) squad->KillAllPetGuns();
        if (mainGun) mainGun->SetActiveState(false);
        SetActiveState(false);
        if (squad && configs.ShuffleGunAtMiniGame) squad->ShuffleGun({});
        // Repeated after the shuffle so that the guns end up inactive whatever state the shuffle
        // left them in.
        if (squad) squad->SetPetGunsActiveState(false);
    } else {
        if (mainGun) mainGun->SetActiveState(true);
        // Back in the runner stage the guns follow the character's own state; one that is still
        // inactive does not start them shooting.
        if (squad) squad->SetPetGunsActiveState(IsActive());
    }
    // Comes after the shuffle and asks the squad for the main gun again, so the gun that is moved
    // is the one in place now.
    SetGunParentRotationOnMiniGame(inMiniGame);
    if (PlayerAnimatorController* animator = playerAnimatorController()) animator->gameObject().SetActive(!inMiniGame);
}

void MainPlayerController::SetGunParentRotationOnMiniGame(bool isInMiniGame) {
    SquadManager* squad = _squadManager.get();
    PetGunController* gun = squad ? squad->MainPetGunController() : nullptr;
    if (!gun || !GameConfigs::Instance()) return;
    engine::Transform& t = gun->transform();
    // Stops a glide still running from an earlier stage change, which would otherwise keep pulling
    // the gun away from the pose set below.
    engine::Tweens::Kill(t);
    const GameplayController* gameplay = GameManager::HasInstance() ? GameManager::Instance()->gameplayController.get() : nullptr;
    // The mini game entered last is the one that counts.
    const ChipMiniGame* miniGame = gameplay && !gameplay->EnteredMiniGamesList().empty()
                                       ? gameplay->EnteredMiniGamesList().back().get()
                                       : nullptr;
    engine::GameObject* point = isInMiniGame && miniGame ? miniGame->PlayerStationaryPoint() : nullptr;
    // Covers both leaving the mini game and a mini game that offers no stationary point.
    if (!point) {
        // Back into the row at once: the squad lays the row out again right after.
        t.SetParent(&squad->transform(), false);
        t.SetLocalPositionAndRotation(gun->TargetLocalPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    // With the point as parent, local zero and the identity rotation are the point's own pose. The
    // gun turns and moves there in half a second and reaches scale 1 in a quarter.
    t.SetParent(&point->transform(), true);
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::LocalRotate(t, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.5f))
        .Join(engine::Tweens::LocalMove(t, glm::vec3(0.0f), 0.5f))
        .Join(engine::Tweens::Scale(t, 1.0f, 0.25f))
        .SetLink(gun->gameObject());
}

ProjectileThrowerStats* MainPlayerController::GunStats() const {
    const SquadManager* squad = _squadManager.get();
    return squad ? squad->Stats() : nullptr;
}

void MainPlayerController::MathGateHit(MathGate& mathGate) {
    // The character's position at the moment of contact decides which panel of the gate counts.
    // Without a panel or a type, the gate does nothing here.
    MathGateSub* panel = mathGate.GetMathGateSubForPosition(transform().position());
    const MathGateTypeBase* type = panel ? panel->mathGateType() : nullptr;
    if (!type) return;
    if (const auto* shuffle = dynamic_cast<const ShuffleGateType*>(type)) {
        // A shuffle gate changes no stat, so 0 goes in and the result is ignored; what matters is
        // the event with the gate's level.
        mathGate.ApplyOperationForMathGateSub(*panel, 0.0f, true);
        engine::Log::Debug("shuffle gate passed: asking the skills for a reshuffle at level {}", shuffle->GateLevel());
        OnEnteredShuffleGate.Raise(shuffle->GateLevel());
        return;
    }
    ProjectileThrowerStats* stats = GunStats();
    // The type names its stat by member pointer, which lets one path serve every stat. A null
    // member ends the pass before any operation is applied.
    const MathGateTypeBase::StatMember member = type->GunStat();
    if (!stats || !member) return;
    GameplayElementStat* stat = &(stats->*member);
    // Read before the operation is applied, so the notice depends on how the panel stood when the
    // character reached it.
    const bool wasHidden = panel->IsHidden;
    const float before = stat->FinalPercent();
    // The gate works on the final percentage and the stat takes in the result. The notice then
    // compares the stat's own final values, so it shows what was really gained.
    stat->ModifyPercent(mathGate.ApplyOperationForMathGateSub(*panel, before, true));
    if (!wasHidden) ShowStatChange(*type, MathGateSub::IsPositiveOperation(panel->Operation), before, stat->FinalPercent());
}

void MainPlayerController::ShowStatChange(const MathGateTypeBase& type, bool positiveOperation, float before,
                                          float after) {
    MathGatePassNotice* notice = gameObject().GetComponentInChildren<MathGatePassNotice>();
    if (!notice) return;
    const float change = after - before;
    // The sign follows the real change: 120 to 105 shows a minus with the amount 15. Only when
    // nothing changed does the kind of operation decide, so a positive gate without effect still
    // shows a plus.
    const bool up = change > 0.0f || (change == 0.0f && positiveOperation);
    const std::string amount = GenericUtilities::GetSingleDigitSafeFormatString(std::abs(change));
    notice->Show(type.Title() + (up ? " +" : " -") + amount + "%", type.BodyMaterial().value_or(engine::Color::White()));
}

void MainPlayerController::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    if (layer == TagsAndLayers::MathGateLayerIndex()) {
        // The collider may sit on a child, so the gate, like the obstacle below, is looked for
        // among the parents.
        if (MathGate* gate = other.gameObject().GetComponentInParent<MathGate>()) {
            MathGateHit(*gate);
            AudioManager::PlaySound(SoundID::HitGate, true);
        }
    } else if (layer == TagsAndLayers::ObstacleLayerIndex()) {
        ObstacleBase* obstacle = other.gameObject().GetComponentInParent<ObstacleBase>();
        if (!obstacle) return;
        if (auto* band = dynamic_cast<ObstacleSpeedBand*>(obstacle)) {
            // A band sets the multiplier and returns before the hit handling, so it costs the
            // character nothing else. OnTriggerExit() takes the multiplier off again.
            if (_speedBandModifier) {
                const GameConfigs& configs = *GameConfigs::Instance();
                _speedBandModifier->ChangeOperationValue(band->slideDirection == ObstacleSpeedBand::Direction::Forward
                                                             ? configs.SpeedBandSpeedUpMultiplier
                                                             : configs.SpeedBandSlowDownMultiplier);
            }
            return;
        }
        ObstacleHit();
        // Whether or not it had sunk in, the body stops here: the knock-back starts at the face.
        if (!StepClearOf(other)) {
            if (RunnerFollowerBase* follower = runnerFollower()) follower->SettleBody(glm::vec3(0.0f));
        }
        AudioManager::PlaySound(SoundID::HitObstacle, true);
    } else if (layer == TagsAndLayers::PreEndingBreakableLayerIndex()) {
        // The pre-ending blocks are the only thing that kills the character.
        Die();
    }
}

// Null for other layers, for speed bands and for colliders without an obstacle above them, so
// callers need only one test.
ObstacleBase* MainPlayerController::SolidObstacleOf(engine::Collider& collider) {
    if (collider.gameObject().layer() != TagsAndLayers::ObstacleLayerIndex()) return nullptr;
    ObstacleBase* obstacle = collider.gameObject().GetComponentInParent<ObstacleBase>();
    return dynamic_cast<ObstacleSpeedBand*>(obstacle) ? nullptr : obstacle;
}

bool MainPlayerController::StepClearOf(const engine::Collider& collider) {
    RunnerFollowerBase* follower = runnerFollower();
    engine::CharacterController* capsule = CharacterController();
    if (!follower || !capsule || !collider.enabled()) return false;
    const engine::Transform& body = transform();
    // The margin is the capsule's radius plus its skin: with the default sizes of
    // CharacterCapsule, 0.5 + 0.08 = 0.58.
    const glm::vec3 push = ObstacleClearance::Push(collider, body.position(), body.forward(),
                                                   capsule->radius() + capsule->skinWidth());
    // No push means the body is already clear. False also stands for a missing follower or capsule
    // and for a disabled collider, and OnTriggerEnter() then settles the body in place.
    if (glm::dot(push, push) <= 0.0f) return false;
    follower->SettleBody(push);
    return true;
}

// Keeps a living body out of a solid obstacle for as long as they touch, without counting another
// hit or playing the sound again.
void MainPlayerController::OnTriggerStay(engine::Collider& other) {
    if (IsDead() || !SolidObstacleOf(other)) return;
    StepClearOf(other);
}

void MainPlayerController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().layer() != TagsAndLayers::ObstacleLayerIndex() || !_speedBandModifier) return;
    auto* band = dynamic_cast<ObstacleSpeedBand*>(other.gameObject().GetComponentInParent<ObstacleBase>());
    // Only leaving a band restores the speed; leaving a solid obstacle changes nothing.
    if (band) _speedBandModifier->ResetOperationValue();
}

void MainPlayerController::OnDestroy() {
    // The base class cleans up first; then this class drops the listeners of its own three events.
    PlayerControllerBase::OnDestroy();
    OnLevelFinished.Clear();
    OnEnteredShuffleGate.Clear();
    OnMiniGameItemCollected.Clear();
}
