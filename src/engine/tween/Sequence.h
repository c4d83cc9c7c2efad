#pragma once
// Handle to a sequence: a time line of tweens, intervals and callbacks that plays, loops and
// dies as one. Build it before it starts playing (the frame after it was made, or at once when
// it is completed); the tweens put into it are its own from then on.
//
//     Sequence s = Tweens::CreateSequence();
//     s.Append(Tweens::Scale(t, 1.25f, 0.3f)).Join(Tweens::Fade(...)).AppendInterval(0.5f)
//      .AppendCallback([] { ... }).SetLink(go);

#include "engine/tween/TweenHandle.h"

#include <functional>
#include <utility>

namespace engine {

class Sequence final : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    // At the end of the time line so far.
    template <typename T>
    Sequence& Append(const TweenHandle<T>& tween) {
        return Do([&](TweenSystem& s) { s.Append(key(), tween.key()); });
    }
    // Together with the last tween appended, inserted or joined.
    template <typename T>
    Sequence& Join(const TweenHandle<T>& tween) {
        return Do([&](TweenSystem& s) { s.Join(key(), tween.key()); });
    }
    // At `atTime` seconds from the sequence's start, overlapping whatever runs then.
    template <typename T>
    Sequence& Insert(float atTime, const TweenHandle<T>& tween) {
        return Do([&](TweenSystem& s) { s.Insert(key(), atTime, tween.key()); });
    }
    Sequence& AppendInterval(float seconds) { return Do([&](TweenSystem& s) { s.AppendInterval(key(), seconds); }); }
    Sequence& PrependInterval(float seconds) {
        return Do([&](TweenSystem& s) { s.PrependInterval(key(), seconds); });
    }
    Sequence& AppendCallback(std::function<void()> callback) {
        return Do([&](TweenSystem& s) { s.AppendCallback(key(), std::move(callback)); });
    }
    Sequence& InsertCallback(float atTime, std::function<void()> callback) {
        return Do([&](TweenSystem& s) { s.InsertCallback(key(), atTime, std::move(callback)); });
    }
};

}  // namespace engine
