#pragma once
// Owns every game object of the running game and runs the frame: start, fixed steps,
// update, late update, then the destructions requested during the frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that Singleton<T>::Instance() and other global lookups search. The first scene
    // made becomes active; a scene stops being active when destroyed.
    static Scene* Active() { return _active; }
    void MakeActive() { _active = this; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    // Deferred: the object (with its children) is destroyed at the end of the frame and
    // receives no frame hooks meanwhile. With a delay, after that many seconds of game time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    // At once. Not for the object whose hook is running right now.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Searches active objects only unless told otherwise, in creation order. The components of
    // each asked-for type are remembered and kept up to date as components come and go: asking
    // every frame (bots, singletons) costs a walk over those few and a cast of each component
    // that came since, not of every component.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypedComponent& entry : ComponentsOfType<T>()) {
            if (Visible(*entry.component, includeInactive)) return static_cast<T*>(entry.typed);
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedComponent& entry : ComponentsOfType<T>()) {
            if (Visible(*entry.component, includeInactive)) out.push_back(static_cast<T*>(entry.typed));
        }
        return out;
    }
    // First root-level or nested object with this name.
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const;

    // Scene-wide facilities (physics world, tweens, timers...), one per type.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        _systems.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& [type, system] : _systems) {
            if (auto* t = dynamic_cast<T*>(system.get())) return t;
        }
        return nullptr;
    }

    // One frame of `realDeltaSeconds` of real time.
    void Step(float realDeltaSeconds);
    // Tells every component the application is quitting (OnApplicationQuit).
    void Quit();
    bool IsRunning() const { return _running; }

private:
    friend class GameObject;
    friend class Component;

    // The frame hooks, as bits of Component::_hooks; bit n has its slots in _visits[n].
    enum Hook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4 };

    // A component and the same object seen as the type asked for (which may be an interface
    // beside Component, so the cast is kept rather than redone).
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    struct TypeLookup {
        std::uint64_t seen = 0;  // the last registration cast; later ones are cast when asked
        std::vector<TypedComponent> found;  // in registration order; a leaving one is taken out
    };

    static bool Visible(const Component& c, bool includeInactive) {
        return !c.IsDestroying() && (includeInactive || c.gameObject().activeInHierarchy());
    }
    template <typename T>
    const std::vector<TypedComponent>& ComponentsOfType() const {
        TypeLookup& lookup = _typeLookups[std::type_index(typeid(T))];
        if (lookup.seen != _registrations) {
            for (std::size_t slot = FirstSlotAfter(lookup.seen); slot < _components.size(); ++slot) {
                Component* c = _components[slot];
                if (!c) continue;
                if (T* t = dynamic_cast<T*>(c)) lookup.found.push_back({c, t});
            }
            lookup.seen = _registrations;
        }
        return lookup.found;
    }

    // Runs `hook` on every started, active and enabled component registered before the pass
    // began, in registration order, checking each just before its call.
    void RunHook(Hook bit, void (Component::*hook)());
    // Called whenever the component's enabled or active state may have changed.
    void RefreshVisits(Component& component);
    // A base hook ran: the component's type does not have that hook.
    void LacksHook(Component& component, Hook bit);
    void Register(Component& component);
    // The first slot of _components holding a component registered after `registration`.
    std::size_t FirstSlotAfter(std::uint64_t registration) const;
    void QueueStart(Component& component);
    void RunStarts();
    void FlushDestroys();
    void DestroyTree(GameObject& object);
    void Unregister(Component& component);

    static inline Scene* _active = nullptr;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // registration order; null slots compacted at frame end
    // Per hook, a bit per slot of _components: set while its component is active and enabled
    // and may have the hook. Most objects are pooled and inactive, or have a hook or two: a
    // pass reads these words and visits the set bits only, instead of every component.
    std::array<std::vector<std::uint64_t>, 3> _visits;
    void SetVisits(std::size_t slot, std::uint8_t hooks);
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _startBatch;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double atTime;
    };
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
    double _fixedAccumulator = 0;
    bool _running = false;
    bool _needsCompaction = false;
    // Registrations so far; the last one is that of the newest component.
    std::uint64_t _registrations = 0;
    mutable std::unordered_map<std::type_index, TypeLookup> _typeLookups;
};

}  // namespace engine
