#pragma once
// The shortcut for timers owned by a component: the timer stops, running nothing more, once
// the component is destroyed.

#include "engine/core/Component.h"
#include "engine/timer/Timer.h"

#include <functional>

class TimerExtensions {
public:
    static engine::Timer AttachTimer(engine::Component& component, float duration, std::function<void()> onComplete,
                                     std::function<void(float)> onUpdate = {}, bool isLooped = false,
                                     bool useRealTime = false) {
        return engine::Timer::Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                                       &component);
    }
};
