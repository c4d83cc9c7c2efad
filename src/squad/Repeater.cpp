/*
 * Splits one timer, as long as all the intervals together, into repeats by counting the whole
 * intervals passed, and finishes through Dispose.
 */
#include "squad/Repeater.h"

#include "engine/core/GameObject.h"

#include <cmath>

Repeater::Repeater(float timerInterval, int repeatCount, std::function<void()> onRepeat, engine::GameObject* linkedObj,
                   std::function<void()> onComplete)
    : _timerInterval(timerInterval),
      _repeatCount(repeatCount),
      _linkedObj(linkedObj),
      _onRepeat(std::move(onRepeat)),
      _onComplete(std::move(onComplete)) {
    _timer = engine::Timer::Register(
        _timerInterval * static_cast<float>(_repeatCount), [this] { Dispose(); }, [this](float e) { Update(e); });
}

Repeater::~Repeater() { _timer.Cancel(); }

void Repeater::Update(float elapsed) {
    if (!_linkedObj.alive() || !_onRepeat || _timerInterval <= 0.0f) return;
    // With an interval of 0.5 s, a frame that goes from 0.4 s to 1.6 s takes k from 0 to 3 and
    // gives a single repeat.
    const float k = std::floor(elapsed / _timerInterval);
    if (_lastEventTime < k) {
        _lastEventTime = k;
        _onRepeat();
    }
}

void Repeater::Dispose() {
    // Moved to a local first, so a second Dispose finds no completion to run and no member is
    // touched after the call.
    std::function<void()> complete = std::move(_onComplete);
    _onComplete = nullptr;
    _timer.Cancel();
    _linkedObj.Reset();
    _onRepeat = nullptr;
    if (complete) complete();
}
