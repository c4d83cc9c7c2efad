/*
 * Runs timers out of reusable slots, each addressed by index plus generation. Register fills a
 * free slot and lists its key in _active; Update walks that list, and Tick advances each live
 * timer and runs its callbacks. Ending a timer goes through MarkDead, which only invalidates the
 * key and queues the slot; ReleasePending later destroys the callbacks and returns the slot to
 * _free. That split lets a callback cancel its own timer without destroying the function it is
 * running in.
 */
#include "engine/timer/TimerSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

TimerSystem::TimerSystem(int capacity) {
    const auto count = static_cast<std::size_t>(std::max(0, capacity));
    _free.reserve(count);
    _active.reserve(count);
    _pending.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        _slots.emplace_back();
        // Filled backwards because Register pops from the back: with 3 slots the list is 2, 1, 0
        // and index 0 goes out first.
        _free.push_back(static_cast<std::uint32_t>(count - 1 - i));
    }
}

TimerSystem* TimerSystem::Current() {
    Scene* scene = Scene::Active();
    return scene ? scene->GetSystem<TimerSystem>() : nullptr;
}

TimerKey TimerSystem::Register(float duration, std::function<void()> onComplete, std::function<void(float)> onUpdate,
                               bool isLooped, bool useRealTime, Component* owner) {
    // The negated >= catches NaN as well as negatives; infinity needs the second test.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::Warning("Timer registered with an invalid duration ({}); it fires at once", duration);
        duration = 0.0f;
    }
    std::uint32_t index;
    if (_free.empty()) {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        index = _free.back();
        _free.pop_back();
    }
    Slot& s = _slots[index];
    s.inUse = true;
    s.looped = isLooped;
    s.realTime = useRealTime;
    // OwnerGone needs this to tell a timer that never had an owner from one whose owner is gone.
    s.owned = owner != nullptr;
    s.createdFrame = Time::frameCount();
    s.duration = duration;
    s.elapsed = 0.0f;
    s.owner.Reset(owner);
    s.onComplete = std::move(onComplete);
    s.onUpdate = std::move(onUpdate);
    const TimerKey key{index, s.generation};
    _active.push_back(key);
    return key;
}

void TimerSystem::Cancel(TimerKey key) {
    if (Alive(key)) MarkDead(key.index);
}

void TimerSystem::CancelAll() {
    // Cancel leaves _active untouched and destroys no callback, so this walk is not disturbed.
    for (const TimerKey key : _active) Cancel(key);
}

// The owner check covers the time between the owner's destruction and the next Tick, while the
// slot is still in use.
bool TimerSystem::IsRunning(TimerKey key) const { return Alive(key) && !OwnerGone(_slots[key.index]); }

float TimerSystem::Elapsed(TimerKey key) const { return Alive(key) ? _slots[key.index].elapsed : 0.0f; }

float TimerSystem::Remaining(TimerKey key) const {
    if (!Alive(key)) return 0.0f;
    const Slot& s = _slots[key.index];
    return std::max(0.0f, s.duration - s.elapsed);
}

int TimerSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(_active.begin(), _active.end(), [&](TimerKey key) { return Alive(key); }));
}

void TimerSystem::Update() {
    ReleasePending();
    // Timers registered by callbacks during this walk land past `n` and start next frame.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time, since a Register made in a callback can reallocate _active.
        if (Alive(_active[i])) Tick(_active[i].index);
    }
    std::erase_if(_active, [&](TimerKey key) { return !Alive(key); });
    ReleasePending();
}

bool TimerSystem::Alive(TimerKey key) const {
    return key.generation != 0 && key.index < _slots.size() && _slots[key.index].generation == key.generation &&
           _slots[key.index].inUse;
}

bool TimerSystem::OwnerGone(const Slot& slot) const {
    return slot.owned && (!slot.owner.alive() || slot.owner->IsDestroying());
}

void TimerSystem::Tick(std::uint32_t index) {
    Slot& s = _slots[index];
    if (OwnerGone(s)) {
        MarkDead(index);
        return;
    }
    // Counting starts with the frame after registration, so a timer registered mid-frame
    // never gets that frame's time for free.
    if (s.createdFrame == Time::frameCount()) return;
    // Cancelling bumps the slot's generation, so comparing with this copy reveals a cancel made
    // inside a callback.
    const std::uint32_t generation = s.generation;
    // After a callback: is this timer still ours to carry on?
    auto survived = [&] {
        if (s.generation != generation) return false;
        if (!OwnerGone(s)) return true;
        MarkDead(index);
        return false;
    };
    s.elapsed += s.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!s.looped) s.elapsed = std::min(s.elapsed, s.duration);
    if (s.onUpdate) {
        s.onUpdate(std::min(s.elapsed, s.duration));
        if (!survived()) return;
    }
    if (s.elapsed < s.duration) return;
    if (s.onComplete) {
        s.onComplete();
        if (!survived()) return;
    }
    if (!s.looped) {
        MarkDead(index);
        return;
    }
    // Keep the overshoot so a looping timer does not drift, but never owe more than one run.
    s.elapsed -= s.duration;
    // With a duration of 1, an elapsed time of 1.25 leaves 0.25; 3.5 leaves 2.5, which drops to 0.
    // One frame thus completes at most one run.
    if (s.elapsed >= s.duration) s.elapsed = 0.0f;
}

void TimerSystem::MarkDead(std::uint32_t index) {
    Slot& s = _slots[index];
    // A second entry in _pending would put the slot in _free twice and hand it to two timers.
    if (!s.inUse) return;
    s.inUse = false;
    // Keys issued so far stop matching at once; 0 is skipped on wrap-around because it means no
    // timer.
    if (++s.generation == 0) s.generation = 1;
    _pending.push_back(index);
}

void TimerSystem::ReleasePending() {
    // Index loop: freeing a callback's captures may cancel more timers.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        Slot& s = _slots[_pending[i]];
        s.onComplete = nullptr;
        s.onUpdate = nullptr;
        s.owner.Reset();
        _free.push_back(_pending[i]);
    }
    _pending.clear();
}

}  // namespace engine
