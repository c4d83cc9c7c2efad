#pragma once
// Handle to a timer of the active scene's TimerSystem, and the way game code registers one:
//
//     _hitTimer = Timer::Register(hitEffectFadeOutDuration, [this] { Recover(); }, {}, false, false, this);
//
// The handle may be kept and used after the timer is done or cancelled, or after its scene is
// gone: it then reports not running and Cancel does nothing. A default-made handle is such a
// dead one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timer/TimerSystem.h"

#include <functional>

namespace engine {

class Timer {
public:
    Timer() = default;
    Timer(TimerSystem& system, TimerKey key) : _system(system), _key(key) {}

    // A timer of `duration` seconds of game time (real time with useRealTime) that runs
    // `onComplete` at the end (and again every `duration` when looped). `onUpdate` gets the
    // seconds elapsed every frame, before the completion check. With an owner, the timer dies
    // with that component and runs nothing after it is destroyed. With no TimerSystem in the
    // active scene this warns once and returns a dead handle.
    static Timer Register(float duration, std::function<void()> onComplete,
                          std::function<void(float)> onUpdate = {}, bool isLooped = false, bool useRealTime = false,
                          Component* owner = nullptr);

    void Cancel();
    bool IsRunning() const;
    float Elapsed() const;
    // Seconds left in the current run; 0 once done or cancelled.
    float Remaining() const;

private:
    Ref<TimerSystem> _system;
    TimerKey _key;
};

}  // namespace engine
