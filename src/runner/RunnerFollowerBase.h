#pragma once
// Moves its object along the level's road: forward by FinalSpeed, sideways by the steering
// input, never with its body over a road edge. It keeps its own road coordinates (active
// piece, road distance, offset) and a "RoadPivot" child that rides the road's centre line at
// its road distance, which the chase camera follows.
//
// Each frame it works out where its body should be and the velocity that takes it there; the
// two concrete followers differ only in how that velocity is applied (PostMovementUpdate):
// through the physics character controller, or by moving the transform.
//
// While inactive it does not advance, except that an inactive follower set to Backward slides
// back at half its speed (the knock-back after an obstacle hit).

#include "combat/ModifierValue.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RoadBase.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class RunnerLevel;

class RunnerFollowerBase : public engine::Component {
public:
    using ModifierValue = VantorGames::Utilities::ModifierValue::ModifierValue;

    enum class MoveDirection : int { Forward = 0, Backward = 1 };

    // Authored, and retuned by the character for each stage.
    float controllerWidth = 1.0f;    // across the road, world units
    float controllerLength = 1.0f;   // along the road (not used by the movement)
    float baseMovementSpeed = 10.0f; // world units per second, FinalSpeed's base
    float baseAngularSpeed = 20.0f;  // how fast the body turns to the road's direction
    float lateralSpeed = 25.0f;      // world units sideways per unit of steering input
    float moveTweenSpeed = 1.0f;     // per second: how fast the body catches up with its target

    // Stores the level and gets ready to move; without a level it logs "Runner Level reference
    // is null!" and stays still for good.
    void Initialize(RunnerLevel* runnerLevel);
    // Jumps to a road place; the piece it lands on becomes the active road without a change
    // event.
    void TeleportToPosition(float distance, float offset);
    // Raises OnActiveStateChanged when the state changes.
    void SetActiveState(bool isActive);
    void SetMoveDirection(MoveDirection direction) { _currentMoveDirection = direction; }
    void SetActiveRoadParams(RoadBase* road, float distance, float offset);
    // The pivot back onto the follower's own position and rotation.
    void ResetPivotTransform();
    // A bump into something solid: the body moves by `push` at once, and the road distance and
    // offset become those of where the body then stands. The body trails its road place by up
    // to speed / moveTweenSpeed; without this it would go on chasing a place inside what it ran
    // into.
    void SettleBody(const glm::vec3& push);

    // x steers (a per-frame amount), y is 1 while the follower runs. A vector of no length is
    // stored as exactly zero.
    glm::vec2 CurrentMoveInput() const { return _currentMoveInput; }
    void SetCurrentMoveInput(const glm::vec2& input);

    // Active and covering ground: horizontal speed above one unit per frame's worth of time.
    bool IsMoving() const;

    // Null until Initialize.
    ModifierValue* FinalSpeed() const { return _finalSpeed.get(); }
    MoveDirection CurrentMoveDirection() const { return _currentMoveDirection; }
    RoadBase* ActiveRoad() const { return _activeRoad.get(); }
    float ActiveRoadDistance() const { return _activeRoadDistance; }
    float ActiveRoadOffset() const { return _activeRoadOffset; }
    const glm::vec3& CurrentVelocity() const { return _currentVelocity; }
    engine::Transform* RoadPivotTransform() const;
    bool IsActive() const { return _isActive; }
    bool IsInitialized() const { return _isInitialized; }
    RunnerLevel* GetRunnerLevel() const { return _runnerLevel.get(); }

    engine::Event<> OnMoving;
    // (previousRoad, activeRoad)
    engine::Event<RoadBase*, RoadBase*> OnActiveRoadChanged;
    // Every frame the active follower is at or past the end of the road.
    engine::Event<> OnAllRoadFinished;
    engine::Event<bool> OnActiveStateChanged;

    void Update() override;

    static void Describe(engine::TypeDescriptor<RunnerFollowerBase>& d);

protected:
    virtual void OnInitialize() = 0;
    virtual void OnTeleportToPosition(const glm::vec3& position, const glm::quat& rotation) = 0;
    // Applies CurrentVelocity for this frame.
    virtual void PostMovementUpdate() = 0;

    void SetCurrentVelocity(const glm::vec3& velocity) { _currentVelocity = velocity; }
    void OnDestroy() override;

private:
    void MovementStep();

    bool _isInitialized = false;
    bool _isActive = false;
    std::unique_ptr<ModifierValue> _finalSpeed;
    MoveDirection _currentMoveDirection = MoveDirection::Forward;
    engine::Ref<RoadBase> _activeRoad;
    float _activeRoadDistance = 0.0f;
    float _activeRoadOffset = 0.0f;
    glm::vec3 _currentVelocity{0.0f};
    engine::Ref<engine::GameObject> _roadPivot;
    glm::vec2 _currentMoveInput{0.0f};
    engine::Ref<RunnerLevel> _runnerLevel;
};
