/*
 * Forwards handle calls, with the stored key, to the TimerSystem that made the timer, not to that
 * of whichever scene is active now. Each call fetches the system again and does nothing, or
 * answers false or 0, when it is gone.
 */
#include "engine/timer/Timer.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

Timer Timer::Register(float duration, std::function<void()> onComplete, std::function<void(float)> onUpdate,
                      bool isLooped, bool useRealTime, Component* owner) {
    TimerSystem* system = TimerSystem::Current();
    if (!system) {
        // One flag for the whole process, so a later scene without a system gets no warning.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("No TimerSystem in the active scene: timers do nothing");
        }
        return {};
    }
    return {*system, system->Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                                      owner)};
}

void Timer::Cancel() {
    if (TimerSystem* s = _system.get()) s->Cancel(_key);
}

bool Timer::IsRunning() const {
    const TimerSystem* s = _system.get();
    return s && s->IsRunning(_key);
}

float Timer::Elapsed() const {
    const TimerSystem* s = _system.get();
    return s ? s->Elapsed(_key) : 0.0f;
}

float Timer::Remaining() const {
    const TimerSystem* s = _system.get();
    return s ? s->Remaining(_key) : 0.0f;
}

}  // namespace engine
