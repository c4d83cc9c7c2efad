/*
 * Subtracts damage and raises exactly one event for it: the death at zero or below, otherwise the
 * decrease with the remaining amount.
 */
#include "combat/HealthSystem.h"

void HealthSystem::Initialize(float maxHealth) {
    _maxHealth = maxHealth;
    _currentHealth = maxHealth;
    _isInitialized = true;
}

void HealthSystem::TakeDamage(float damage) {
    _currentHealth -= damage;
    if (_currentHealth <= 0.0f) OnBecomeDead.Raise();
    else OnHealthDecreased.Raise(_currentHealth, damage);
}

void HealthSystem::OnDestroy() {
    OnHealthDecreased.Clear();
    OnBecomeDead.Clear();
}
