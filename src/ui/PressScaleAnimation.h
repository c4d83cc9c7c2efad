#pragma once
// The shrink of a pressed control, shared by the buttons and the toggle: the control eases to
// PressScaleFactor of its resting scale while pressed and back when let go. The scale is written
// only while the factor moves, so other animations of the control's scale (a panel popping it
// in) play undisturbed while it rests.

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

class PressScaleAnimation {
public:
    static constexpr float PressScaleFactor = 0.92f;
    // Fraction of the way to the target covered per second (clamped to the whole way).
    static constexpr float EaseRate = 20.0f;

    // The scale at rest.
    void Remember(const engine::Transform& transform);
    // Aims at the pressed or the resting factor; `instant` jumps there.
    void SetPressed(bool pressed, bool instant, engine::Transform& transform);
    void Update(float deltaTime, engine::Transform& transform);

    float CurrentScaleFactor() const { return _currentScaleFactor; }
    float TargetScaleFactor() const { return _targetScaleFactor; }

private:
    void Apply(engine::Transform& transform) const;

    glm::vec3 _originalScale{1.0f};
    float _targetScaleFactor = 1.0f;
    float _currentScaleFactor = 1.0f;
};
