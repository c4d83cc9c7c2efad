#pragma once
// The game's runner. It takes its speeds from the configuration, steers through its drag
// input, holds the gun with both hands, dies on a standing pre-ending block, reports running
// past the end of the road as the level's completion, and changes its mode for each gameplay
// stage.
//
// Running into a math gate, the panel under the character changes the matching stat of its gun
// (or, on a shuffle panel, asks for a reshuffle of the skills through OnEnteredShuffleGate) and
// the change shows over its head.
//
// The gun squad, the upgrades, obstacles and speed bands join the character in their own
// subsystems: they reach it through SetActiveState, ObstacleHit, Die, the speed modifiers on
// its follower's FinalSpeed and the events below.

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
class ProjectileThrowerStats;

class MainPlayerController : public PlayerControllerBase {
public:
    // Negative levels are ignored.
    void SetLevel(int level);
    // Speeds and catch-up rate of the stage; in the mini game the character stops and its
    // animated body is hidden.
    void ChangeStageMode(GameplayStage stage);

    // The panel of the gate at the character's position applies to the gun's stat and uses the
    // gate up; a panel without a type does nothing.
    void MathGateHit(MathGate& mathGate);
    // The stats gates change: the character's gun's, null until the gun is armed.
    ProjectileThrowerStats* GunStats() const;

    int MainGunLevel() const { return _mainGunLevel; }
    RunnerFollowerInput* runnerFollowerInput() const { return _runnerFollowerInput.get(); }
    IKController* ikController() const { return _ikController.get(); }

    // The character ran past the end of the road; it has already stopped.
    engine::Event<> OnLevelFinished;
    // (gate level of the shuffle gate)
    engine::Event<int> OnEnteredShuffleGate;
    // Offered to listeners; chips reach the game through the level's item manager instead.
    engine::Event<MiniGameChipItem*> OnMiniGameItemCollected;

    void OnTriggerEnter(engine::Collider& other) override;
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

    engine::Ref<RunnerFollowerInput> _runnerFollowerInput;
    engine::Ref<IKController> _ikController;
    engine::Ref<engine::GameObject> _gunLeftHandPoint;
    engine::Ref<engine::GameObject> _gunRightHandPoint;
    int _mainGunLevel = 0;
    // The multiplier speed bands retune; neutral until the character stands on one.
    std::shared_ptr<VantorGames::Utilities::ModifierValue::StandardModifier> _speedBandModifier;
};
