#pragma once
// Shows a Health as a filled bar above an enemy. Initialize shows the bar and follows the
// health from then on: every accepted damage sets the fill to current / maximum, and the death
// hides the bar and lets go of the health. The fill is not redrawn at Initialize; a reused bar
// keeps its last fill until the first damage.

#include "combat/Health.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/ui/Image.h"

#include <memory>

class HealthDisplayHandler : public engine::Component {
public:
    // With no health nothing happens. Without an authored fill image, the first direct child
    // with an image of the filled kind is used.
    void Initialize(std::shared_ptr<Health> health);

    bool IsInitialized() const { return _isInitialized; }
    const std::shared_ptr<Health>& GetHealth() const { return _health; }

    engine::Image* HealthFillImage() const { return _healthFillImage.get(); }
    void TryFindHealthFillImage();

    static void Describe(engine::TypeDescriptor<HealthDisplayHandler>& d) {
        d.Field("healthFillImage", &HealthDisplayHandler::_healthFillImage);
    }

protected:
    void OnDestroy() override;

private:
    void Health_OnHealthUpdated(float currentHealth);
    void Health_OnDie();
    void UpdateSlider(float currentHealth);
    // Unsubscribes from the health and hides the bar.
    void Dispose();

    bool _isInitialized = false;
    std::shared_ptr<Health> _health;
    engine::Ref<engine::Image> _healthFillImage;
    float _maxHealth = 0.0f;
};
