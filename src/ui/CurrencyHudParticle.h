#pragma once
// One flying coin of the currency counter: it bursts out from where money was earned, brakes,
// then accelerates toward the counter icon (the origin of its container's plane) and reports
// the share of money it carries as soon as it has passed the icon.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace engine {
class Image;
}

class CurrencyHudParticle {
public:
    struct Motion {
        float burstBrake = 0.0f;   // fraction of the velocity lost per second during the burst
        float burstDuration = 0.0f;
        float moveAcceleration = 0.0f;
        float maxSpeed = 0.0f;
    };

    // Takes over a coin image; its size now is the coin's base size.
    explicit CurrencyHudParticle(engine::Image& image);

    bool IsActive() const { return _isActive; }
    engine::Image* Image() const { return _image.get(); }
    int CarriedCurrency() const { return _carriedCurrency; }
    const glm::vec2& OriginalImageSize() const { return _originalImageSize; }
    const glm::vec2& Velocity() const { return _velocity; }

    // Shows the coin at `position` (container plane), `size` large, flying off at `velocity`.
    void Activate(int carriedCurrency, const glm::vec2& position, const glm::vec2& size, const glm::vec2& velocity,
                  const Motion& motion, float now);
    // Hides the coin without reporting.
    void Deactivate();
    void Update(float now, float deltaTime);

    engine::Event<int> OnMovementFinished;

private:
    glm::vec2 Position() const;
    void SetPosition(const glm::vec2& position);

    bool _isActive = false;
    engine::Ref<engine::Image> _image;
    int _carriedCurrency = 0;
    bool _preIsBurstActive = false;
    float _activateTime = 0.0f;
    Motion _motion;
    glm::vec2 _velocity{0.0f};
    glm::vec2 _destination{0.0f};
    glm::vec2 _firstDestinationDirection{0.0f};
    glm::vec2 _originalImageSize{0.0f};
};
