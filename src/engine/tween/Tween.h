#pragma once
// Handle to one tween: a value moving from its start to an end over a duration (or a delayed
// call). Made by the Tweens functions; see TweenHandle for what every handle can do.

#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween final : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;

    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true) { return Do([&](TweenSystem& s) { s.SetRelative(key(), relative); }); }
    // The duration given was a speed (units or degrees per second).
    Tween& SetSpeedBased(bool speedBased = true) {
        return Do([&](TweenSystem& s) { s.SetSpeedBased(key(), speedBased); });
    }
    // Plays from the given end value back to the current value; jumps there at once.
    Tween& From(bool relative = false) { return Do([&](TweenSystem& s) { s.From(key(), relative); }); }
};

}  // namespace engine
