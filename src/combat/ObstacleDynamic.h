#pragma once
// An obstacle whose part patrols between two local points, back and forth for ever, starting at
// a randomly chosen end (and staying there when moveSpeed is 0 or less). Each touch of the
// character costs it 1 health; at zero it dies, stops patrolling and the manager hides it.
// The health is made on first set-up and kept for the object's life.

#include "combat/Health.h"
#include "combat/ObstacleBase.h"
#include "combat/ObstacleRotator.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <memory>

class ObstacleDynamic : public ObstacleBase {
public:
    // Authored.
    engine::Ref<engine::GameObject> movingObject;
    // Must be set (it may have nothing to spin).
    engine::Ref<ObstacleRotator> rotator;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float moveSpeed = 0.0f;
    engine::Ease ease = engine::Ease::InOutSine;

    ::MovementType GetMovementType() const override { return ::MovementType::Dynamic; }
    bool IsAlive() const { return _isAlive; }
    Health* GetHealth() const { return _health.get(); }
    const std::shared_ptr<Health>& SharedHealth() const { return _health; }
    bool IsPatrolling() const { return _patrolTweener.IsPlaying(); }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeDescriptor<ObstacleDynamic>& d);

protected:
    void OnInitialize() override;
    void OnBeforeDestroyedMethod() override;
    void OnDestroy() override;
    virtual std::shared_ptr<Health> InitializeHealth();

    std::shared_ptr<Health> _health;

private:
    void StartPatrolTween();

    bool _isAlive = false;
    engine::Tween _patrolTweener;
};
