#pragma once
// Base of everything that lives in a scene (game objects and components): an instance id and
// a lifetime token that weak handles (Ref<T>) watch.

#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run of the program; tween ids are built from it.
    int InstanceID() const { return _instanceId; }

    // True from creation until the object is actually destroyed (deferred destruction keeps
    // it alive until the end of the frame).
    bool Alive() const { return static_cast<bool>(_lifetime); }
    // True once Destroy was requested, even if the object still exists this frame.
    bool IsDestroying() const { return _destroying || !_lifetime; }

    std::weak_ptr<void> LifetimeToken() const { return _lifetime; }

protected:
    void MarkDestroying() { _destroying = true; }
    // Ends the lifetime: every Ref to this object tests absent from now on.
    void EndLifetime() { _lifetime.reset(); }

private:
    int _instanceId;
    bool _destroying = false;
    std::shared_ptr<char> _lifetime;
};

}  // namespace engine
