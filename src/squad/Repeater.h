#pragma once
// Runs an action once per whole interval for `repeatCount` intervals of game time, then a
// completion. The repeats stop while the linked object is gone (a target destroyed mid-burn
// takes no more ticks); the completion runs either way. Several intervals passing within one
// frame give one repeat. Not movable: its timer calls back into it.

#include "engine/core/Ref.h"
#include "engine/timer/Timer.h"

#include <functional>

namespace engine {
class GameObject;
}

class Repeater {
public:
    Repeater(float timerInterval, int repeatCount, std::function<void()> onRepeat, engine::GameObject* linkedObj,
             std::function<void()> onComplete);
    ~Repeater();
    Repeater(const Repeater&) = delete;
    Repeater& operator=(const Repeater&) = delete;

    // Runs the completion (once) and lets go of everything.
    void Dispose();
    bool IsRunning() const { return _timer.IsRunning(); }

private:
    void Update(float elapsed);

    engine::Timer _timer;
    float _timerInterval;
    int _repeatCount;
    float _lastEventTime = 0.0f;
    engine::Ref<engine::GameObject> _linkedObj;
    std::function<void()> _onRepeat;
    std::function<void()> _onComplete;
};
