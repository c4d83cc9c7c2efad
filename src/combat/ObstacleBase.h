#pragma once
// The base of everything the road holds in the character's way: static blocks, patrolling
// obstacles, enemies, road blocks and speed bands. The level's ObstacleManager sets each one up
// once (Initialize) and hides the dead ones it hears about through OnBeforeDestroyed.
//
// Obstacles are placed by the road-placement component on the same object. Their colliders may
// sit on child objects: a kinematic Rigidbody on the obstacle's root gathers the children's
// trigger contacts for it (and makes bullets see the root as what they hit).

#include "combat/MovementType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class RunnerLevelObjectTransform;

namespace engine {
class Collider;
}

class ObstacleBase : public engine::Component {
public:
    // OnInitialize, then counts as set up.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    // Stores a changed state and tells the kind (no kind acts on it).
    void SetActiveState(bool activeState);

    virtual ::MovementType GetMovementType() const = 0;
    // The road-placement component on the same object, looked up once; null without one.
    RunnerLevelObjectTransform* GetRunnerLevelObjectTransform();

    // A static or dynamic obstacle died.
    engine::Event<ObstacleBase&> OnBeforeDestroyed;

protected:
    virtual void OnInitialize() = 0;
    virtual void OnSetActiveState(bool /*activeState*/) {}
    virtual void OnBeforeDestroyedMethod() { OnBeforeDestroyed.Raise(*this); }
    virtual void OnDamaged() {}
    void OnDestroy() override { OnBeforeDestroyed.Clear(); }

    // Whether a contact comes from the player's character.
    static bool IsMainPlayer(const engine::Collider& other);

private:
    bool _isInitialized = false;
    bool _isActive = false;
    engine::Ref<RunnerLevelObjectTransform> _runnerLevelObjectTransform;
};
