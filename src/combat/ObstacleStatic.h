#pragma once
// An obstacle that stands in one place (its part may spin). Each touch of the character costs
// it 1 of its ObstacleHitCount health; at zero it dies and the manager hides it. Bullets never
// hurt it: its colliders lie on the Obstacle layer, which they do not hit.

#include "combat/Health.h"
#include "combat/ObstacleBase.h"
#include "combat/ObstacleRotator.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <memory>

class ObstacleStatic : public ObstacleBase {
public:
    // Authored; must be set (it may have nothing to spin).
    engine::Ref<ObstacleRotator> rotator;

    ::MovementType GetMovementType() const override { return ::MovementType::Static; }
    // A new one at every set-up; null before.
    Health* GetHealth() const { return _health.get(); }
    const std::shared_ptr<Health>& SharedHealth() const { return _health; }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeDescriptor<ObstacleStatic>& d);

protected:
    void OnInitialize() override;
    void OnDestroy() override;
    virtual std::shared_ptr<Health> InitHealth(float maxHealth);
    virtual void OnTakeDamage() {}

    std::shared_ptr<Health> _health;
};
