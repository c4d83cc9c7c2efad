#pragma once
// Ordered, synchronous event. Subscribers run in subscription order before Raise returns.
// Unsubscribing during a raise is safe: a removed subscriber that has not been called yet is
// skipped. Subscribers added during a raise are first called by the next raise, and raising
// the same event again from one of its own handlers is safe.
//
// A subscription given an owner (a component or game object) is bound to the owner's life: it
// is never called once the owner is being destroyed, and it is dropped at the next raise or
// compaction. An owner holds at most one subscription per event: subscribing again replaces
// its handler, so a second Initialize never doubles the calls.

#include "engine/core/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) { return Add(nullptr, std::move(handler)); }

    EventToken Subscribe(const Object& owner, Handler handler) {
        for (auto& s : _subscribers) {
            if (s.token != 0 && s.owner == &owner && OwnerAlive(s)) Remove(s);
        }
        return Add(&owner, std::move(handler));
    }

    void Unsubscribe(EventToken token) {
        for (auto& s : _subscribers) {
            if (s.token == token) Remove(s);
        }
        if (_raiseDepth == 0) Compact();
    }

    // Ends every subscription the owner holds on this event.
    void Unsubscribe(const Object& owner) {
        for (auto& s : _subscribers) {
            if (s.owner == &owner) Remove(s);
        }
        if (_raiseDepth == 0) Compact();
    }

    void Clear() {
        for (auto& s : _subscribers) Remove(s);
        if (_raiseDepth == 0) Compact();
    }

    void Raise(Args... args) {
        ++_raiseDepth;
        // The deque keeps elements in place when handlers subscribe during the raise, so each
        // handler is called where it stands, without a copy.
        const std::size_t count = _subscribers.size();
        for (std::size_t i = 0; i < count; ++i) {
            Subscriber& s = _subscribers[i];
            if (s.token == 0) continue;
            if (s.owner && !OwnerAlive(s)) {
                Remove(s);
                continue;
            }
            s.handler(args...);
        }
        if (--_raiseDepth == 0) Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& s : _subscribers) n += s.token != 0 && (!s.owner || OwnerAlive(s));
        return n;
    }

private:
    struct Subscriber {
        EventToken token;
        Handler handler;
        const Object* owner;        // null for an unbound subscription
        std::weak_ptr<void> life;  // the owner's lifetime token
    };

    static bool OwnerAlive(const Subscriber& s) { return !s.life.expired() && !s.owner->IsDestroying(); }

    EventToken Add(const Object* owner, Handler handler) {
        EventToken token = ++_lastToken;
        _subscribers.push_back({token, std::move(handler), owner, owner ? owner->LifetimeToken() : std::weak_ptr<void>{}});
        return token;
    }

    // The handler stays in place until compaction: it may be running right now.
    void Remove(Subscriber& s) {
        s.token = 0;
        _dirty = true;
    }

    void Compact() {
        if (!_dirty) return;
        std::erase_if(_subscribers, [](const Subscriber& s) { return s.token == 0; });
        _dirty = false;
    }

    std::deque<Subscriber> _subscribers;
    EventToken _lastToken = 0;
    int _raiseDepth = 0;
    bool _dirty = false;
};

}  // namespace engine
