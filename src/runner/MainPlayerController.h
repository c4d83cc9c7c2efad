#pragma once
// The game's runner. It takes its speeds from the configuration, steers through its drag
// input, holds the gun with both hands, dies on a standing pre-ending block, reports running
// past the end of the road as the level's completion, and changes its mode for each gameplay
// stage.
//
// It carries the row of guns (its squad): the main gun's level sets the base percents of the
// squad's stats, and the guns fire exactly while the character is active. Running into a math
// gate, the panel under the character changes the matching stat of the squad (or, on a shuffle
// panel, asks for a reshuffle of the skills through OnEnteredShuffleGate) and the change shows
// over its head.
//
// The power, rate and range upgrades reach the squad through the character: their effects are the
// upgrade percents of the squad's stats from the character's set-up on, and after every upgrade.
// Obstacles and speed bands join the character in their own subsystems: they reach it through
// SetActiveState, ObstacleHit, Die, the speed modifiers on its follower's FinalSpeed and the
// events below.
//
// Obstacles are solid to the body: on contact, and on every frame it still overlaps one (a
// patrolling crate sliding into it), the body is pushed just clear of the obstacle's contact box
// (ObstacleClearance) and the follower stops where the body stands, so a run into a block
// bumps off its face and slides back instead of sinking into it and hiding its number.

#include "combat/StandardModifier.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "game/GameplayStage.h"
#include "runner/IKController.h"
#include "runner/PlayerControllerBase.h"
#include "runner/RunnerFollowerInput.h"

#include <memory>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class MathGate;
class MathGateTypeBase;
class MiniGameChipItem;
class ObstacleBase;
class PowerUpgradeItem;
class ProjectileThrowerStats;
class RangeUpgradeItem;
class RateUpgradeItem;
class SquadManager;

class MainPlayerController : public PlayerControllerBase {
public:
    // The main gun's level: negative levels are ignored, levels past the main gun collection's
    // last are taken as the last; the squad's stats get the level's base percents.
    void SetLevel(int level);
    // Speeds and catch-up rate of the stage; in the mini game the character stops and its
    // animated body is hidden.
    void ChangeStageMode(GameplayStage stage);
    // The body, and the row of guns with it, is hidden in the mini game: the main gun moves to
    // the mini game's stationary point (turned and sized as the point) so that its chip slots
    // show, and goes back into the row on leaving. Nothing without a configuration.
    void SetGunParentRotationOnMiniGame(bool isInMiniGame);

    // The panel of the gate at the character's position applies to the gun's stat and uses the
    // gate up; a panel without a type does nothing.
    void MathGateHit(MathGate& mathGate);
    // The stats gates change: the squad's (the main gun's, which its clones share), null until
    // the squad is set up.
    ProjectileThrowerStats* GunStats() const;
    // The permanent upgrades' effects as the upgrade percents of the squad's stats: the one place
    // the power, rate and range upgrades reach the guns.
    void UpdateUpgradeStats();

    int MainGunLevel() const { return _mainGunLevel; }
    SquadManager* squadManager() const { return _squadManager.get(); }
    RunnerFollowerInput* runnerFollowerInput() const { return _runnerFollowerInput.get(); }
    IKController* ikController() const { return _ikController.get(); }

    // The character ran past the end of the road; it has already stopped.
    engine::Event<> OnLevelFinished;
    // (gate level of the shuffle gate)
    engine::Event<int> OnEnteredShuffleGate;
    // Offered to listeners; chips reach the game through the level's item manager instead.
    engine::Event<MiniGameChipItem*> OnMiniGameItemCollected;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeDescriptor<MainPlayerController>& d);

protected:
    void OnInitialize() override;
    void OnDestroy() override;
    void ActiveStateChanged(bool isActive) override;
    void OnUpdate() override {}
    void PostDeath() override {}

private:
    void RunnerFollower_OnAllRoadFinished();
    void ShowStatChange(const MathGateTypeBase& type, bool positiveOperation, float before, float after);
    // The three stat upgrades of the game's upgrades controller; none in a bare scene.
    void TakeUpgradeItems();
    // The obstacle the collider belongs to when it is one the body cannot pass (not a band).
    static ObstacleBase* SolidObstacleOf(engine::Collider& collider);
    // Moves the body clear of the collider; true when it had to move.
    bool StepClearOf(const engine::Collider& collider);

    engine::Ref<RunnerFollowerInput> _runnerFollowerInput;
    engine::Ref<SquadManager> _squadManager;
    engine::Ref<IKController> _ikController;
    engine::Ref<engine::GameObject> _gunLeftHandPoint;
    engine::Ref<engine::GameObject> _gunRightHandPoint;
    int _mainGunLevel = 0;
    // Shared with the upgrades controller, which holds them for the run.
    std::shared_ptr<PowerUpgradeItem> _powerUpgradeItem;
    std::shared_ptr<RateUpgradeItem> _rateUpgradeItem;
    std::shared_ptr<RangeUpgradeItem> _rangeUpgradeItem;
    // The multiplier speed bands retune; neutral until the character stands on one.
    std::shared_ptr<VantorGames::Utilities::ModifierValue::StandardModifier> _speedBandModifier;
};
