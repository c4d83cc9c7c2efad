#pragma once
// The scene's one-shot (or looping) timers, stepped once a frame after the components' Update
// (scene.AddSystem<TimerSystem>()). Game code registers them through Timer::Register; this class
// is the machinery behind the Timer handles and speaks in keys (slot index + generation).
//
// A timer counts game time (or real time) from the frame after it was registered. Each frame it
// first reports the seconds elapsed to its update callback, then, once the duration is reached,
// runs its completion callback; a looping timer then starts over, keeping the overshoot. A timer
// owned by a component stops silently, with no further callback, once that component is
// destroyed or marked for destruction.
//
// Callbacks may register and cancel timers, their own included. Slots are recycled only between
// frames, so a cancelled timer's key stays safely dead and no callback runs on reused storage;
// a steady frame allocates nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

struct TimerKey {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no timer
};

class TimerSystem final : public SceneSystem, public Object {
public:
    explicit TimerSystem(int capacity = 64);

    // The system of the active scene, or null when it has none.
    static TimerSystem* Current();

    // `onUpdate` receives the seconds elapsed in the current run (0..duration). A negative or
    // invalid duration counts as 0 (the timer fires on its first frame).
    TimerKey Register(float duration, std::function<void()> onComplete, std::function<void(float)> onUpdate,
                      bool isLooped, bool useRealTime, Component* owner);
    // Stops the timer without running anything.
    void Cancel(TimerKey key);
    // Silently stops every timer.
    void CancelAll();

    // Not yet complete (a looping timer runs until cancelled), not cancelled, owner alive.
    bool IsRunning(TimerKey key) const;
    float Elapsed(TimerKey key) const;
    // Seconds left in the current run; 0 once the timer is done.
    float Remaining(TimerKey key) const;
    // Timers alive right now.
    int ActiveCount() const;

    void Update() override;
    void OnSceneClosing() override { CancelAll(); }

private:
    struct Slot {
        std::uint32_t generation = 1;
        bool inUse = false;
        bool looped = false;
        bool realTime = false;
        bool owned = false;
        std::int64_t createdFrame = 0;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ref<Component> owner;
        std::function<void()> onComplete;
        std::function<void(float)> onUpdate;
    };

    bool Alive(TimerKey key) const;
    bool OwnerGone(const Slot& slot) const;
    void Tick(std::uint32_t index);
    void MarkDead(std::uint32_t index);
    void ReleasePending();

    std::deque<Slot> _slots;  // a deque: slots never move while callbacks run
    std::vector<TimerKey> _active;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _pending;  // cancelled or done, recycled between frames
};

}  // namespace engine
