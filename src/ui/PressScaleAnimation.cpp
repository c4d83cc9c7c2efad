/*
 * Eases a scale factor towards a target that SetPressed chooses and Update approaches; Apply
 * multiplies it by the scale stored by Remember, which must therefore run before the control is
 * first scaled.
 */
#include "ui/PressScaleAnimation.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Closer than this the factor snaps onto its target and stops writing the scale.
constexpr float SettleDistance = 0.0005f;

}  // namespace

void PressScaleAnimation::Remember(const engine::Transform& transform) { _originalScale = transform.localScale(); }

void PressScaleAnimation::SetPressed(bool pressed, bool instant, engine::Transform& transform) {
    _targetScaleFactor = pressed ? PressScaleFactor : 1.0f;
    if (!instant || _currentScaleFactor == _targetScaleFactor) return;
    _currentScaleFactor = _targetScaleFactor;
    Apply(transform);
}

void PressScaleAnimation::Update(float deltaTime, engine::Transform& transform) {
    if (_currentScaleFactor == _targetScaleFactor) return;
    // At 0.02 seconds the step is 0.4, taking 1.0 to 0.968 on the way to 0.92; from 0.05 seconds
    // up the clamp prevents overshooting.
    const float step = std::clamp(deltaTime * EaseRate, 0.0f, 1.0f);
    _currentScaleFactor += (_targetScaleFactor - _currentScaleFactor) * step;
    if (std::abs(_targetScaleFactor - _currentScaleFactor) < SettleDistance) _currentScaleFactor = _targetScaleFactor;
    Apply(transform);
}

void PressScaleAnimation::Apply(engine::Transform& transform) const {
    transform.SetLocalScale(_originalScale * _currentScaleFactor);
}
