/*
 * Attaches components and carries activation down the object tree. An object is active in the
 * hierarchy when its own flag is set and its parent is active; a change of that state wakes,
 * enables or disables its components, then passes on to the children. Per-component flags keep
 * Awake to one call and pair OnEnable with OnDisable, whichever path delivers them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

// Sets the children present now; one added later keeps its own layer.
void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (Transform* child : _transform.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    // Clears remembered lookups before Awake, so a GetComponent made there can find the new
    // component.
    ForgetComponentLookups();
    _scene.Register(c);
    // On an inactive object Awake is left to RefreshActiveInHierarchy.
    if (_activeInHierarchy) {
        c._awoken = true;
        c.Awake();
        // Read again after Awake, which may have disabled the component, deactivated the object or
        // already caused OnEnable to be delivered.
        if (c.Alive() && !c.IsDestroying() && c._enabled && _activeInHierarchy && !c._enabledCalled) {
            c._enabledCalled = true;
            c.OnEnable();
            _scene.QueueStart(c);
        }
    }
    return c;
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        // Every component's visits are refreshed before the first hook runs.
        for (auto& c : _components) _scene.RefreshVisits(*c);
        // Index loop: a hook may add components to this object.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c.IsDestroying()) continue;
            if (now) {
                if (!c._awoken) {
                    c._awoken = true;
                    c.Awake();
                }
                // Awake may have deactivated this object again, in which case OnEnable is held
                // back.
                if (c._enabled && !c._enabledCalled && _activeInHierarchy) {
                    c._enabledCalled = true;
                    c.OnEnable();
                    if (!c._started) _scene.QueueStart(c);
                }
            } else if (c._enabledCalled) {
                // Only a component that received OnEnable gets OnDisable, so one disabled earlier
                // is not told twice.
                c._enabledCalled = false;
                c.OnDisable();
            }
        }
        NotifyTransformObserver();
    }
    // Children follow even when this object's state did not change (a re-parent may have).
    // By index: a hook may re-parent children, and copying the list would allocate on every
    // activation of a pooled object.
    for (std::size_t i = 0; i < _transform.children().size(); ++i) {
        _transform.children()[i]->gameObject().RefreshActiveInHierarchy();
    }
}

}  // namespace engine
