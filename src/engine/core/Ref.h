#pragma once
// Weak handle to a scene object or component. It tests absent once its target is destroyed,
// so code keeps Refs across frames instead of raw pointers ("if it is alive" is ref.alive()).

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other._target), _token(other._token) {}

    void Reset(T* target = nullptr) {
        _target = target;
        _token = target ? static_cast<const Object*>(target)->LifetimeToken() : std::weak_ptr<void>{};
    }

    bool alive() const { return _target && !_token.expired(); }
    explicit operator bool() const { return alive(); }

    // The target, or nullptr once it is gone.
    T* get() const { return alive() ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <typename U>
    friend class Ref;
    T* _target = nullptr;
    std::weak_ptr<void> _token;
};

}  // namespace engine
