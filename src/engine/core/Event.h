#pragma once
// Ordered, synchronous event. Subscribers run in subscription order before Raise returns.
// Unsubscribing during a raise is safe: a removed subscriber that has not been called yet is
// skipped. Subscribers added during a raise are first called by the next raise.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token = ++_lastToken;
        _subscribers.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& s : _subscribers) {
            if (s.token == token) {
                s.token = 0;
                _dirty = true;
            }
        }
        if (_raiseDepth == 0) Compact();
    }

    void Clear() {
        for (auto& s : _subscribers) s.token = 0;
        _dirty = true;
        if (_raiseDepth == 0) Compact();
    }

    void Raise(Args... args) {
        ++_raiseDepth;
        const std::size_t count = _subscribers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_subscribers[i].token == 0) continue;
            // Copy: the handler may unsubscribe itself, and subscribing may grow the vector.
            Handler handler = _subscribers[i].handler;
            handler(args...);
        }
        if (--_raiseDepth == 0) Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (auto& s : _subscribers) n += s.token != 0;
        return n;
    }

private:
    struct Subscriber {
        EventToken token;
        Handler handler;
    };

    void Compact() {
        if (!_dirty) return;
        std::erase_if(_subscribers, [](const Subscriber& s) { return s.token == 0; });
        _dirty = false;
    }

    std::vector<Subscriber> _subscribers;
    EventToken _lastToken = 0;
    int _raiseDepth = 0;
    bool _dirty = false;
};

}  // namespace engine
