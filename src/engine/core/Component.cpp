/*
 * Connects a component to its scene through its game object: the base frame hooks report
 * themselves as not overridden, and switching the component delivers the paired enable and disable
 * hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

Scene& Component::scene() const { return _gameObject->scene(); }

void Component::Update() {
    // A component not yet on an object has no scene to tell.
    if (_gameObject) scene().LacksHook(*this, Scene::UpdateHook);
}

void Component::LateUpdate() {
    if (_gameObject) scene().LacksHook(*this, Scene::LateUpdateHook);
}

void Component::FixedUpdate() {
    if (_gameObject) scene().LacksHook(*this, Scene::FixedUpdateHook);
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_gameObject) {
        scene().RefreshVisits(*this);
        _gameObject->NotifyTransformObserver();
    }
    // On an inactive object only the flag changes; OnEnable then waits for the object's
    // activation.
    if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroying()) return;
    if (value && !_enabledCalled) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        _enabledCalled = true;
        OnEnable();
        if (!_started) scene().QueueStart(*this);
    } else if (!value && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

}  // namespace engine
