#pragma once
// A named object in a scene: a layer, an active flag, a Transform and its components.
// Created and destroyed only through its Scene.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformObserver.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Physics layer, 0..31.
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return _scene; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    // Takes ownership; Awake (and OnEnable) run now when the object is active.
    Component& AddComponent(std::unique_ptr<Component> component);

    // Answers are remembered per type until the object's components change, so per-frame
    // lookups cost a short scan instead of a dynamic_cast over every component.
    template <typename T>
    T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const LookupEntry& entry : _lookupCache) {
            if (entry.type == key) return static_cast<T*>(entry.result);
        }
        T* found = nullptr;
        for (auto& c : _components) {
            if (c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        _lookupCache.push_back({key, found});
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!GetComponent<T>()) return out;  // the common case, answered from the lookup cache
        const std::type_info* key = &typeid(T);
        for (const ListLookupEntry& entry : _listLookupCache) {
            if (entry.type != key) continue;
            for (void* t : entry.results) out.push_back(static_cast<T*>(t));
            return out;
        }
        ListLookupEntry& entry = _listLookupCache.emplace_back(ListLookupEntry{key, {}});
        for (auto& c : _components) {
            if (c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                entry.results.push_back(t);
            }
        }
        return out;
    }
    // Calls `visit` with each component GetComponents<T> would list, from the remembered list
    // and without copying it. `visit` must not add or remove components of this object.
    template <typename T, typename Visit>
    void ForEachComponent(Visit&& visit) const {
        if (!GetComponent<T>()) return;
        const std::type_info* key = &typeid(T);
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (const ListLookupEntry& entry : _listLookupCache) {
                if (entry.type != key) continue;
                for (void* t : entry.results) visit(static_cast<T*>(t));
                return;
            }
            GetComponents<T>();  // remembers the list, found on the second attempt
        }
    }
    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    void OnParentChanged();
    void RefreshActiveInHierarchy();
    // Called whenever a component is added, starts being destroyed or goes.
    void ForgetComponentLookups() {
        _lookupCache.clear();
        _listLookupCache.clear();
        NotifyTransformObserver();
    }
    void NotifyTransformObserver() const {
        if (TransformObserver* observer = _transform.observer()) observer->OnTransformChanged();
    }

    struct LookupEntry {
        const std::type_info* type;
        void* result;
    };
    struct ListLookupEntry {
        const std::type_info* type;
        std::vector<void*> results;
    };

    Scene& _scene;
    std::size_t _sceneSlot = 0;  // index in the scene's object list, kept by the scene
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<LookupEntry> _lookupCache;
    mutable std::vector<ListLookupEntry> _listLookupCache;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

// Inline: the frame loop asks it of every component three times a frame.
inline bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

}  // namespace engine
