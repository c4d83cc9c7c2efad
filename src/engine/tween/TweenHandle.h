#pragma once
// What Tween and Sequence handles share: a weak handle to one tween of a TweenSystem, with the
// settings (chainable: Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).SetLink(go)), the
// controls and the state queries.
//
// A handle may be kept and used after its tween has died (completed and auto-killed, killed,
// or its scene gone): every call is then harmless, queries answer "not active" and settings do
// nothing. A default-made handle is such a dead one.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenSystem.h"

#include <functional>
#include <string_view>
#include <utility>

namespace engine {

template <typename Self>
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem& system, TweenKey key) : _system(system), _key(key) {}

    // ---- Settings ----
    Self& SetDelay(float seconds) { return Do([&](TweenSystem& s) { s.SetDelay(_key, seconds); }); }
    // -1 loops for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](TweenSystem& s) { s.SetLoops(_key, loops, type); });
    }
    // Tweens ease OutQuad and sequences Linear unless told otherwise.
    Self& SetEase(Ease ease, float overshootOrAmplitude = -1.0f, float period = 0.0f) {
        return Do([&](TweenSystem& s) { s.SetEase(_key, ease, overshootOrAmplitude, period); });
    }
    // A custom curve: progress in [0, 1] to eased progress (0 -> 0 and 1 -> 1 expected).
    Self& SetEase(std::function<float(float)> curve) {
        return Do([&](TweenSystem& s) { s.SetEase(_key, std::move(curve)); });
    }
    Self& SetId(int id) { return Do([&](TweenSystem& s) { s.SetId(_key, id); }); }
    Self& SetId(std::string_view id) { return Do([&](TweenSystem& s) { s.SetId(_key, id); }); }
    // What Tweens::KillTarget finds it by (Transform tweens have their Transform already).
    Self& SetTarget(const void* target) { return Do([&](TweenSystem& s) { s.SetTarget(_key, target); }); }
    // Killed, with no further callback, once the object is destroyed.
    Self& SetLink(GameObject& object) { return Do([&](TweenSystem& s) { s.SetLink(_key, object); }); }
    // True: runs on real time, unaffected by the time scale (pauses, slow motion).
    Self& SetUpdate(bool ignoreTimeScale) { return Do([&](TweenSystem& s) { s.SetUpdate(_key, ignoreTimeScale); }); }
    // False: stays alive when complete so that it can be restarted (by default it dies).
    Self& SetAutoKill(bool autoKill) { return Do([&](TweenSystem& s) { s.SetAutoKill(_key, autoKill); }); }
    // Once, when it first starts playing (after its delay).
    Self& OnStart(std::function<void()> f) { return On(TweenSystem::Callback::Start, std::move(f)); }
    // Every frame it moves.
    Self& OnUpdate(std::function<void()> f) { return On(TweenSystem::Callback::Update, std::move(f)); }
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> f) { return On(TweenSystem::Callback::StepComplete, std::move(f)); }
    Self& OnComplete(std::function<void()> f) { return On(TweenSystem::Callback::Complete, std::move(f)); }
    // When it dies by a kill or its auto-kill; not when its linked object went away.
    Self& OnKill(std::function<void()> f) { return On(TweenSystem::Callback::Kill, std::move(f)); }

    // ---- Control ----
    // With complete, jumps to the end first (running OnComplete).
    void Kill(bool complete = false) { Do([&](TweenSystem& s) { s.Kill(_key, complete); }); }
    void Complete(bool withCallbacks = true) { Do([&](TweenSystem& s) { s.Complete(_key, withCallbacks); }); }
    void Pause() { Do([&](TweenSystem& s) { s.Pause(_key); }); }
    void Play() { Do([&](TweenSystem& s) { s.Play(_key); }); }
    // From the start again, values and all; revives a completed tween that was not auto-killed.
    void Restart(bool includeDelay = true) { Do([&](TweenSystem& s) { s.Restart(_key, includeDelay); }); }

    // ---- State ----
    // Alive: not killed and not auto-killed after completing.
    bool IsActive() const { return Ask([&](const TweenSystem& s) { return s.IsActive(_key); }); }
    // Alive, not paused and not complete.
    bool IsPlaying() const { return Ask([&](const TweenSystem& s) { return s.IsPlaying(_key); }); }
    bool IsComplete() const { return Ask([&](const TweenSystem& s) { return s.IsComplete(_key); }); }
    float Elapsed(bool includeLoops = true) const {
        return Ask([&](const TweenSystem& s) { return s.Elapsed(_key, includeLoops); });
    }
    float Duration(bool includeLoops = true) const {
        return Ask([&](const TweenSystem& s) { return s.Duration(_key, includeLoops); });
    }
    int CompletedLoops() const { return Ask([&](const TweenSystem& s) { return s.CompletedLoops(_key); }); }

    TweenKey key() const { return _key; }
    TweenSystem* system() const { return _system.get(); }

protected:
    template <typename F>
    Self& Do(F&& f) {
        if (TweenSystem* s = _system.get()) f(*s);
        return static_cast<Self&>(*this);
    }

private:
    Self& On(TweenSystem::Callback which, std::function<void()> f) {
        return Do([&](TweenSystem& s) { s.SetCallback(_key, which, std::move(f)); });
    }
    template <typename F>
    auto Ask(F&& f) const -> decltype(f(std::declval<const TweenSystem&>())) {
        const TweenSystem* s = _system.get();
        return s ? f(*s) : decltype(f(*s)){};
    }

    Ref<TweenSystem> _system;
    TweenKey _key;
};

}  // namespace engine
