#pragma once
// A pool of reusable objects for things that appear often (bullets, particle bursts, money
// piles): instead of building and tearing one down each time, a released object is kept and
// handed out again by the next Get.
//
// The pool only sequences four optional actions the owner supplies: create makes a new object,
// on-get prepares one being handed out (typically: activate it), on-release parks one coming back
// (deactivate it), on-destroy disposes of one the pool lets go of. T is the handle the pool keeps
// (a pointer, a Ref, a unique_ptr...); it must be default-constructible, movable and comparable
// with ==, which is how a second release of the same object is caught.
//
// Main thread only. The pool owns nothing beyond its kept handles: destroying the pool does not
// run on-destroy, call Clear() first when the objects must go too.

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class ObjectPool {
public:
    struct Actions {
        std::function<T()> create;
        std::function<void(T&)> onGet;
        std::function<void(T&)> onRelease;
        std::function<void(T&)> onDestroy;
    };

    // defaultCapacity only reserves room: nothing is created before the first Get. Releases
    // beyond maxSize kept objects are destroyed instead of kept.
    explicit ObjectPool(Actions actions, std::size_t defaultCapacity = 10, std::size_t maxSize = 10000)
        : _actions(std::move(actions)), _maxSize(maxSize) {
        _kept.reserve(std::min(defaultCapacity, maxSize));
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently released object, or a newly created one when none is kept; on-get runs
    // on it before it is returned. Without a create action an empty pool logs an error and
    // returns a value-initialised T.
    T Get() {
        T object{};
        if (!_kept.empty()) {
            object = std::move(_kept.back());
            _kept.pop_back();
        } else if (_actions.create) {
            object = _actions.create();
            ++_countAll;
            // Room to keep every object made, so that a release never allocates.
            if (_kept.capacity() < std::min(_countAll, _maxSize)) _kept.reserve(std::min(2 * _countAll, _maxSize));
        } else {
            Log::Error("object pool has no create action and no object to hand out");
            return object;
        }
        if (_actions.onGet) _actions.onGet(object);
        return object;
    }

    // Runs on-release, then keeps the object, or destroys it when maxSize objects are kept
    // already. An object that is already kept is reported and left alone, so it can never be
    // handed out twice.
    void Release(T object) {
        if (std::find(_kept.begin(), _kept.end(), object) != _kept.end()) {
            Log::Error("Trying to release an object that has already been released to the pool.");
            return;
        }
        // An object this pool never handed out joins it, so the counts stay meaningful.
        if (CountActive() == 0) ++_countAll;
        if (_actions.onRelease) _actions.onRelease(object);
        if (_kept.size() < _maxSize) {
            _kept.push_back(std::move(object));
            return;
        }
        --_countAll;
        if (_actions.onDestroy) _actions.onDestroy(object);
    }

    // Runs on-destroy on every kept object, oldest first, and forgets them. Objects that are out
    // of the pool are not affected and may still be released later.
    void Clear() {
        // Moved out first so an on-destroy that touches the pool sees a consistent one.
        std::vector<T> leaving = std::move(_kept);
        _kept.clear();
        _countAll -= leaving.size();
        if (!_actions.onDestroy) return;
        for (T& object : leaving) _actions.onDestroy(object);
    }

    // Objects the pool has created (or adopted) and not destroyed, out or kept.
    std::size_t CountAll() const { return _countAll; }
    std::size_t CountActive() const { return _countAll - _kept.size(); }
    std::size_t CountInactive() const { return _kept.size(); }

private:
    Actions _actions;
    std::size_t _maxSize;
    std::vector<T> _kept;
    std::size_t _countAll = 0;
};

}  // namespace engine
