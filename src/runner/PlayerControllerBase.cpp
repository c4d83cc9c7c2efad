/*
 * Runs a character from set-up to death by passing each change to its follower, its animator and
 * the derived class's hooks. Initialize() must come first, since Update() does nothing before it.
 * SetActiveState() is the shared switch: a hit turns it off and a timer turns it on again, while
 * death turns it off and blocks that restart.
 */
#include "runner/PlayerControllerBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "runner/RunnerLevel.h"
#include "utilities/TimerExtensions.h"

void PlayerControllerBase::Describe(engine::TypeDescriptor<PlayerControllerBase>& d) {
    d.Field("runnerFollower", &PlayerControllerBase::_runnerFollower).Required();
    d.Field("playerAnimatorController", &PlayerControllerBase::_playerAnimatorController);
    d.Field("hitEffectFadeOutDuration", &PlayerControllerBase::hitEffectFadeOutDuration).Range(0.0, 60.0);
}

void PlayerControllerBase::Initialize(RunnerLevel* runnerLevel) {
    _runnerLevel.Reset(runnerLevel);
    if (RunnerFollowerBase* follower = _runnerFollower.get()) {
        follower->Initialize(runnerLevel);
        // The follower is told directly: _isActive starts out false, so this class's own
        // SetActiveState(false) would return early and not reach it.
        follower->SetActiveState(false);
    }
    _isInitialized = true;
    OnInitialize();
}

void PlayerControllerBase::SetActiveState(bool isActive) {
    if (_isActive == isActive) return;
    // Set before the calls below, so IsActive() already gives the new value inside
    // ActiveStateChanged().
    _isActive = isActive;
    if (RunnerFollowerBase* follower = _runnerFollower.get()) follower->SetActiveState(isActive);
    ActiveStateChanged(isActive);
}

void PlayerControllerBase::Update() {
    if (!_isInitialized) return;
    OnUpdate();
    PlayerAnimatorController* animator = _playerAnimatorController.get();
    RunnerFollowerBase* follower = _runnerFollower.get();
    if (animator && follower) animator->SetMovingAnim(follower->IsMoving());
}

void PlayerControllerBase::Die() {
    if (_isDead) return;
    // Set first, so a listener of OnDeath that calls Die() again returns at once.
    _isDead = true;
    // During a knock-back the character is already inactive and SetActiveState(false) returns
    // early; disabling the follower is what reaches it then.
    if (RunnerFollowerBase* follower = _runnerFollower.get()) follower->SetEnabled(false);
    SetActiveState(false);
    if (PlayerAnimatorController* animator = _playerAnimatorController.get()) animator->SetDeathAnim();
    OnDeath.Raise();
    PostDeath();
}

void PlayerControllerBase::ObstacleHit() {
    _isUnderObstacleHitEffect = true;
    SetActiveState(false);
    if (PlayerAnimatorController* animator = _playerAnimatorController.get()) animator->SetHitAnim();
    TimerExtensions::AttachTimer(*this, hitEffectFadeOutDuration, [this] { HitEffectEnded(); });
    if (RunnerFollowerBase* follower = _runnerFollower.get()) {
        follower->SetMoveDirection(RunnerFollowerBase::MoveDirection::Backward);
    }
}

void PlayerControllerBase::HitEffectEnded() {
    // A character that died while sliding back stays where it fell.
    if (_isDead) return;
    SetActiveState(true);
    if (RunnerFollowerBase* follower = _runnerFollower.get()) {
        follower->SetMoveDirection(RunnerFollowerBase::MoveDirection::Forward);
    }
}

engine::CharacterController* PlayerControllerBase::CharacterController() {
    // The lookup is kept once it succeeds; while it finds nothing, each call tries again.
    if (!_characterController) _characterController.Reset(GetComponent<engine::CharacterController>());
    return _characterController.get();
}

void PlayerControllerBase::OnDestroy() { OnDeath.Clear(); }
