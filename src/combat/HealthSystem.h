#pragma once
// A second, simpler health kept as a scene component: the amount is not limited below zero and
// every damage that leaves it at zero or less reports the death again. The game's targets use
// Health instead; this one stays for objects that only need a damage counter.

#include "combat/IDamagable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class HealthSystem : public engine::Component, public IDamagable {
public:
    void Initialize(float maxHealth);
    bool IsInitialized() const { return _isInitialized; }

    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    void TakeDamage(float damage) override;

    // (new current amount, damage) after a damage that leaves it alive.
    engine::Event<float, float> OnHealthDecreased;
    engine::Event<> OnBecomeDead;

protected:
    void OnDestroy() override;

private:
    bool _isInitialized = false;
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
};
