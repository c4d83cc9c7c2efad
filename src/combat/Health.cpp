/*
 * Runs each damage through to its events before returning.
 */
#include "combat/Health.h"

#include <algorithm>

Health::Health(float maxHealth) : _maxHealth(maxHealth), _currentHealth(maxHealth) {}

void Health::Damage(float damage, const DamageInfo& info) {
    if (!_isAlive) return;
    _damageInfo = info;
    // With 10 left, 25 damage stores exactly 0, which the equality test below needs.
    _currentHealth = std::max(_currentHealth - damage, 0.0f);
    OnHealthUpdated.Raise(_currentHealth);
    if (_currentHealth == 0.0f) {
        _isAlive = false;
        OnDie.Raise();
    }
}

void Health::Dispose() {
    OnDie.Clear();
    OnHealthUpdated.Clear();
}
