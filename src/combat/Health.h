#pragma once
// The health of everything projectiles and skills can destroy (enemies, road blocks,
// pre-ending blocks). Damage lowers it, never below zero; the first time it reaches zero the
// owner hears OnDie, exactly once, and from then on every damage is ignored.
//
// Events are raised inside Damage, so death handlers have run before the damaging call
// returns. Owners keep it in a shared_ptr so that a health bar showing it can outlive the
// owner's own teardown order safely.

#include "combat/DamageInfo.h"
#include "engine/core/Event.h"

class Health {
public:
    explicit Health(float maxHealth);

    float MaxHealth() const { return _maxHealth; }
    float CurrentHealth() const { return _currentHealth; }
    bool IsAlive() const { return _isAlive; }
    // The record of the last accepted damage (the killing one after death).
    const DamageInfo& damageInfo() const { return _damageInfo; }

    // The sign is not examined: a negative damage heals, even past the maximum, and zero
    // damage still reports the unchanged amount.
    void Damage(float damage, const DamageInfo& info = {});

    // Drops every subscriber of both events.
    void Dispose();

    engine::Event<float> OnHealthUpdated;
    engine::Event<> OnDie;

private:
    float _maxHealth;
    float _currentHealth;
    bool _isAlive = true;
    DamageInfo _damageInfo;
};
