/*
 * Turns each frame's real seconds into a capped real step and a scaled game step, and adds both to
 * running totals.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDeltaSeconds) {
    // A negative delta becomes 0, so neither clock runs backwards.
    _unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, maximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = 0;
    _unscaledDeltaTime = 0;
    _time = 0;
    _unscaledTime = 0;
    _fixedDeltaTime = 1.0f / 60.0f;
    _timeScale = 1;
    _frameCount = 0;
    _targetFrameRate = -1;
}

}  // namespace engine
