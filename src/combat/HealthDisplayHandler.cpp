/*
 * Connects one Health to a filled image. Initialize subscribes to the health's two events, updates
 * set the fill, and death or destruction goes through Dispose, which unsubscribes and hides the
 * object.
 */
#include "combat/HealthDisplayHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>

void HealthDisplayHandler::Initialize(std::shared_ptr<Health> health) {
    // A bar re-initialised for another health must stop following the old one.
    if (_health) Dispose();
    _health = std::move(health);
    // A null health after an earlier one leaves the bar hidden by the Dispose above.
    if (!_health) return;
    if (!_healthFillImage) TryFindHealthFillImage();
    _maxHealth = _health->MaxHealth();
    gameObject().SetActive(true);
    SetEnabled(true);
    _health->OnHealthUpdated.Subscribe(*this, [this](float current) { Health_OnHealthUpdated(current); });
    _health->OnDie.Subscribe(*this, [this] { Health_OnDie(); });
    _isInitialized = true;
}

void HealthDisplayHandler::TryFindHealthFillImage() {
    for (engine::Transform* child : transform().children()) {
        auto* image = child->gameObject().GetComponent<engine::Image>();
        if (image && image->type() == engine::Image::Type::Filled) {
            _healthFillImage.Reset(image);
            return;
        }
    }
}

void HealthDisplayHandler::OnDestroy() { Dispose(); }

void HealthDisplayHandler::Health_OnHealthUpdated(float currentHealth) { UpdateSlider(currentHealth); }

void HealthDisplayHandler::Health_OnDie() { Dispose(); }

void HealthDisplayHandler::UpdateSlider(float currentHealth) {
    engine::Image* image = _healthFillImage.get();
    if (!image) return;
    // A health of 30 out of 120 fills 0.25; healing past the maximum is clamped to a full bar.
    const float fill = _maxHealth > 0.0f ? currentHealth / _maxHealth : 0.0f;
    image->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// Can run more than once, as on death and again on destruction. _health keeps its pointer, so
// GetHealth still returns the last one.
void HealthDisplayHandler::Dispose() {
    if (_health) {
        _health->OnHealthUpdated.Unsubscribe(*this);
        _health->OnDie.Unsubscribe(*this);
    }
    gameObject().SetActive(false);
    SetEnabled(false);
}
