#pragma once
// The generic part of a player character: it owns a road follower and switches it on and off,
// plays a short knock-back when an obstacle is hit, dies once, and keeps its animation in step
// with the follower ("IsMoving" every frame, "IsHit" on a knock-back, "IsDead" on death).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/PlayerAnimatorController.h"
#include "runner/RunnerFollowerBase.h"

namespace engine {
class CharacterController;
}  // namespace engine

class RunnerLevel;

class PlayerControllerBase : public engine::Component {
public:
    // Authored: seconds of knock-back after an obstacle hit.
    float hitEffectFadeOutDuration = 1.0f;

    // Stores the level, initialises the follower inactive, then runs OnInitialize().
    void Initialize(RunnerLevel* runnerLevel);
    // Does nothing when unchanged; otherwise switches the follower, then ActiveStateChanged().
    void SetActiveState(bool isActive);
    // Once: the follower stops for good, the character goes inactive, OnDeath, PostDeath().
    void Die();
    // Stops steering and running, slides back at half speed for hitEffectFadeOutDuration
    // seconds of game time, then runs on. Each hit starts its own timer; each timer lets the
    // character run on when it ends (a dead character stays down).
    void ObstacleHit();

    RunnerFollowerBase* runnerFollower() const { return _runnerFollower.get(); }
    PlayerAnimatorController* playerAnimatorController() const { return _playerAnimatorController.get(); }
    RunnerLevel* GetRunnerLevel() const { return _runnerLevel.get(); }
    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    bool IsDead() const { return _isDead; }
    bool IsUnderObstacleHitEffect() const { return _isUnderObstacleHitEffect; }
    // The physics character controller on the same object, or null.
    engine::CharacterController* CharacterController();

    engine::Event<> OnDeath;

    void Update() override;

    static void Describe(engine::TypeDescriptor<PlayerControllerBase>& d);

protected:
    virtual void OnInitialize() = 0;
    void OnDestroy() override;
    virtual void ActiveStateChanged(bool isActive) = 0;
    virtual void OnUpdate() = 0;
    virtual void PostDeath() = 0;

private:
    void HitEffectEnded();

    engine::Ref<RunnerFollowerBase> _runnerFollower;
    engine::Ref<PlayerAnimatorController> _playerAnimatorController;
    engine::Ref<RunnerLevel> _runnerLevel;
    bool _isInitialized = false;
    bool _isActive = false;
    bool _isDead = false;
    bool _isUnderObstacleHitEffect = false;
    engine::Ref<engine::CharacterController> _characterController;
};
