#pragma once
// One scene-wide instance per concrete component type. Instance finds the registered one,
// else the first in the active scene, else makes a new object named after the type. A second
// instance destroys its own object when created; the first stays registered. Derived classes
// that override Awake call Singleton<T>::Awake() first and stop if it returned false.

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = _instance.get()) return t;
        Scene* scene = Scene::Active();
        if (!scene) return nullptr;
        if (T* found = scene->FindObjectOfType<T>(true)) {
            _instance.Reset(found);
            return found;
        }
        GameObject& object = scene->CreateGameObject(SimpleTypeName<T>());
        return &object.AddComponent<T>();
    }
    static bool HasInstance() { return _instance.alive(); }

    void Awake() override { RegisterOrDestroy(); }

protected:
    // The creation step: false when this is a duplicate (its object is being destroyed).
    bool RegisterOrDestroy() {
        T* self = static_cast<T*>(this);
        if (T* existing = _instance.get(); existing && existing != self) {
            // Deferred even before the game runs: this component is still being added.
            scene().Destroy(gameObject());
            return false;
        }
        _instance.Reset(self);
        return true;
    }

    void OnDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace engine
