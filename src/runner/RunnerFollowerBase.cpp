/*
 * Turns speed and steering into a road distance and offset, and the gap between the body and that
 * road place into a velocity. Each Update refreshes the speed, lets MovementStep advance the
 * coordinates, turn the body and work out the velocity, then hands over to PostMovementUpdate to
 * apply it. The body trails its road place, so teleporting and settling change the coordinates and
 * drop the old velocity together. Updates do nothing until Initialize has been given a level.
 */
#include "runner/RunnerFollowerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "runner/RoadManager.h"
#include "runner/RunnerLevel.h"

#include <algorithm>
#include <limits>

namespace {

// The smallest positive float, so comparing a squared length with it hardly does more than tell
// zero from non-zero.
constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();

// Normalised linear blend, the short way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign keeps the blend from
    // going the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    // The blend comes out shorter than unit length: halfway between rotations 90 degrees apart it
    // is about 0.92.
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void RunnerFollowerBase::Describe(engine::TypeDescriptor<RunnerFollowerBase>& d) {
    d.Field("controllerWidth", &RunnerFollowerBase::controllerWidth).Range(0.0, 100.0);
    d.Field("controllerLength", &RunnerFollowerBase::controllerLength).Range(0.0, 100.0);
    d.Field("baseMovementSpeed", &RunnerFollowerBase::baseMovementSpeed).Range(0.0, 1000.0);
    d.Field("baseAngularSpeed", &RunnerFollowerBase::baseAngularSpeed).Range(0.0, 1000.0);
    d.Field("lateralSpeed", &RunnerFollowerBase::lateralSpeed).Range(0.0, 1000.0);
    d.Field("moveTweenSpeed", &RunnerFollowerBase::moveTweenSpeed).Range(0.0, 1000.0);
}

void RunnerFollowerBase::Initialize(RunnerLevel* runnerLevel) {
    _runnerLevel.Reset(runnerLevel);
    if (!runnerLevel) {
        engine::Log::Error("Runner Level reference is null!");
        return;
    }
    engine::GameObject& pivot = scene().CreateGameObject("RoadPivot", &transform());
    pivot.transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    pivot.transform().SetLocalScale(glm::vec3(1.0f));
    _roadPivot.Reset(&pivot);
    _finalSpeed = std::make_unique<ModifierValue>(baseMovementSpeed);
    // Set before the hook, so OnInitialize() already finds the pivot, the speed and
    // IsInitialized() in place.
    _isInitialized = true;
    OnInitialize();
}

engine::Transform* RunnerFollowerBase::RoadPivotTransform() const {
    engine::GameObject* pivot = _roadPivot.get();
    return pivot ? &pivot->transform() : nullptr;
}

void RunnerFollowerBase::SetCurrentMoveInput(const glm::vec2& input) {
    _currentMoveInput = glm::dot(input, input) <= SmallestFloat ? glm::vec2(0.0f) : input;
}

bool RunnerFollowerBase::IsMoving() const {
    // Any heading counts: on a piece that turns away from +z the runner still runs.
    return _isActive && glm::length(glm::vec2(_currentVelocity.x, _currentVelocity.z)) > engine::Time::deltaTime();
}

void RunnerFollowerBase::SetActiveState(bool isActive) {
    // Repeating the current state must not raise the event again.
    if (_isActive == isActive) return;
    _isActive = isActive;
    OnActiveStateChanged.Raise(isActive);
}

void RunnerFollowerBase::SetActiveRoadParams(RoadBase* road, float distance, float offset) {
    _activeRoad.Reset(road);
    _activeRoadDistance = distance;
    _activeRoadOffset = offset;
}

void RunnerFollowerBase::ResetPivotTransform() {
    if (engine::Transform* pivot = RoadPivotTransform()) {
        pivot->SetPositionAndRotation(transform().position(), transform().rotation());
    }
}

void RunnerFollowerBase::SettleBody(const glm::vec3& push) {
    RunnerLevel* level = _runnerLevel.get();
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!roads) return;
    const glm::vec3 body = transform().position() + push;
    const RoadPoint place = roads->GetRoadPoint(_activeRoadDistance, _activeRoadOffset);
    const glm::vec3 gap = body - place.Position;
    // The gap from road place to body is split along the road and across it, so the coordinates
    // move to the body instead of the body to them.
    _activeRoadDistance += glm::dot(gap, place.Forward);
    if (place.RoadWidth > 0.0f) {
        // An offset of 1 is half the road's width.
        const float offset = _activeRoadOffset + 2.0f * glm::dot(gap, place.Right) / place.RoadWidth;
        // On a road 6 wide, a gap of 1.5 to the right adds 0.5 to the offset; a body 1 wide is
        // then limited to about 0.83.
        _activeRoadOffset = place.ClampOffsetForWidth(offset, controllerWidth);
    }
    _currentVelocity = glm::vec3(0.0f);
    // A zero push only moves the coordinates onto the body, which then needs no teleport.
    if (glm::dot(push, push) > 0.0f) OnTeleportToPosition(body, transform().rotation());
}

void RunnerFollowerBase::TeleportToPosition(float distance, float offset) {
    _currentVelocity = glm::vec3(0.0f);
    RunnerLevel* level = _runnerLevel.get();
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!roads) return;
    const RoadPoint point = roads->GetRoadPoint(distance, offset);
    // Setting the active road here means the next MovementStep finds no difference and stays
    // silent about the change.
    SetActiveRoadParams(point.Road, distance, offset);
    OnTeleportToPosition(point.Position, point.Rotation);
    // Comes after the body has moved, because the pivot copies the body's position and rotation.
    ResetPivotTransform();
}

void RunnerFollowerBase::Update() {
    if (!_isInitialized) return;
    // The speed is refreshed first because MovementStep reads its final value.
    _finalSpeed->Update();
    MovementStep();
    PostMovementUpdate();
}

void RunnerFollowerBase::MovementStep() {
    RunnerLevel* level = _runnerLevel.get();
    RoadManager* roads = level ? level->roadManager() : nullptr;
    if (!roads) return;
    const float dt = engine::Time::deltaTime();
    const float speed = _finalSpeed->FinalValue();

    // At speed 10 with input 1 and a frame of 0.02 s, the distance grows by 0.2; sliding back
    // takes off 0.1. An inactive follower facing Forward, or an active one set to Backward, keeps
    // its distance.
    if (_isActive && _currentMoveDirection == MoveDirection::Forward) {
        _activeRoadDistance += speed * _currentMoveInput.y * dt;
    } else if (!_isActive && _currentMoveDirection == MoveDirection::Backward) {
        _activeRoadDistance -= 0.5f * speed * dt;
    }

    const RoadPoint centre = roads->GetRoadPoint(_activeRoadDistance, 0.0f);
    if (engine::Transform* pivot = RoadPivotTransform()) pivot->SetPositionAndRotation(centre.Position, centre.Rotation);

    // The steering input is already a per-frame amount.
    float offset = _activeRoadOffset;
    if (centre.RoadWidth > 0.0f) offset += _currentMoveInput.x * lateralSpeed / centre.RoadWidth;
    // The limited offset is what gets stored, so steering against an edge builds up nothing that
    // must be undone before turning back.
    _activeRoadOffset = centre.ClampOffsetForWidth(offset, controllerWidth);

    const RoadPoint target = roads->GetRoadPoint(_activeRoadDistance, _activeRoadOffset);
    const glm::vec3 current = transform().position();
    // The share of the gap closed this frame: 0.02 for a tween speed of 1 and a frame of 0.02 s.
    // The cap at 1 stops a long frame from overshooting the target.
    const float follow = std::clamp(moveTweenSpeed * dt, 0.0f, 1.0f);
    const glm::vec3 step = (target.Position - current) * follow;
    // A frame of zero length would divide by zero, so it gives no velocity.
    _currentVelocity = dt > 0.0f && glm::dot(step, step) > 2.0f * SmallestFloat ? step / dt : glm::vec3(0.0f);

    const float turn = std::clamp(baseAngularSpeed * dt, 0.0f, 1.0f);
    transform().SetRotation(Nlerp(transform().rotation(), target.Rotation, turn));

    if (glm::dot(_currentVelocity, _currentVelocity) >= SmallestFloat) OnMoving.Raise();

    if (target.Road != _activeRoad.get()) {
        RoadBase* previous = _activeRoad.get();
        // Replaced before the event goes out, so listeners that read ActiveRoad() get the new
        // piece.
        _activeRoad.Reset(target.Road);
        OnActiveRoadChanged.Raise(previous, target.Road);
    }

    // A road without pieces has a total of 0, so an active follower at distance 0 counts as
    // finished at once.
    if (_isActive && _activeRoadDistance >= roads->TotalRoadLength()) OnAllRoadFinished.Raise();
}

void RunnerFollowerBase::OnDestroy() {
    OnMoving.Clear();
    OnActiveRoadChanged.Clear();
    OnAllRoadFinished.Clear();
    OnActiveStateChanged.Clear();
}
