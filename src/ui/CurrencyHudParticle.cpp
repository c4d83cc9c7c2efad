/*
 * Flies a HUD image in two phases: a burst that brakes its starting velocity, then an accelerated
 * flight to _destination. Activate loads the state for one flight, Update moves the image, and
 * arrival switches it off and reports the carried currency. The position lives in the image's
 * RectTransform rather than in a field, so without the image it reads as zero.
 */
#include "ui/CurrencyHudParticle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>

CurrencyHudParticle::CurrencyHudParticle(engine::Image& image)
    : _image(image), _originalImageSize(image.rectTransform().sizeDelta()) {}

glm::vec2 CurrencyHudParticle::Position() const {
    engine::Image* image = _image.get();
    return image ? image->rectTransform().anchoredPosition() : glm::vec2(0.0f);
}

void CurrencyHudParticle::SetPosition(const glm::vec2& position) {
    if (engine::Image* image = _image.get()) image->rectTransform().SetAnchoredPosition(position);
}

void CurrencyHudParticle::Activate(int carriedCurrency, const glm::vec2& position, const glm::vec2& size,
                                   const glm::vec2& velocity, const Motion& motion, float now) {
    _carriedCurrency = carriedCurrency;
    _motion = motion;
    _velocity = velocity;
    _activateTime = now;
    // Set so that the first update past the burst is seen as the change of phase, even with a
    // burst duration of zero.
    _preIsBurstActive = true;
    // Any destination set before this call is lost.
    _destination = glm::vec2(0.0f);
    _firstDestinationDirection = glm::vec2(0.0f);
    _isActive = true;
    if (engine::Image* image = _image.get()) {
        image->rectTransform().SetSizeDelta(size);
        image->gameObject().SetActive(true);
    }
    SetPosition(position);
}

void CurrencyHudParticle::Deactivate() {
    _isActive = false;
    if (engine::Image* image = _image.get()) image->gameObject().SetActive(false);
}

void CurrencyHudParticle::Update(float now, float deltaTime) {
    if (!_isActive) return;
    const glm::vec2 position = Position();
    const bool isBurstActive = now - _activateTime < _motion.burstDuration;
    if (isBurstActive) {
        // A brake of 5 over 0.02 s removes a tenth of the velocity. The clamp to 1 lets a long
        // frame stop the particle but not throw it backwards.
        _velocity -= _velocity * std::clamp(std::max(_motion.burstBrake * deltaTime, 0.0f), 0.0f, 1.0f);
    } else {
        // Runs once per flight, on the first update after the burst; the direction kept here is
        // what arrival is measured against.
        if (_preIsBurstActive) {
            const glm::vec2 toDestination = _destination - position;
            const float distance = glm::length(toDestination);
            _firstDestinationDirection = distance > 0.0f ? toDestination / distance : glm::vec2(0.0f);
        }
        const glm::vec2 toDestination = _destination - position;
        const float distance = glm::length(toDestination);
        if (distance > 0.0f) _velocity += toDestination / distance * (_motion.moveAcceleration * deltaTime);
        const float speed = glm::length(_velocity);
        // Scales the whole vector, so the speed is capped while the heading stays.
        if (speed > _motion.maxSpeed && speed > 0.0f) _velocity *= _motion.maxSpeed / speed;
    }
    _preIsBurstActive = isBurstActive;
    const glm::vec2 moved = position + _velocity * deltaTime;
    SetPosition(moved);
    // During the burst _firstDestinationDirection is still zero, and the dot product below would
    // count as arrival. Afterwards, heading along (1, 0) to x = 100, a move to x = 103 gives −3
    // and ends the flight.
    if (isBurstActive) return;
    // Passed the icon: the way to it now points against the way it first pointed.
    if (glm::dot(_destination - moved, _firstDestinationDirection) <= 0.0f) {
        // Copied and deactivated before the event, so a listener may activate this particle again
        // without its new flight being switched off.
        const int carried = _carriedCurrency;
        Deactivate();
        OnMovementFinished.Raise(carried);
    }
}
