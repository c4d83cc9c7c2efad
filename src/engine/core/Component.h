#pragma once
// Base of every behaviour attached to a game object. The scene calls the hooks in a fixed
// order: Awake when created (or first activated), OnEnable/OnDisable as the component or its
// object switches, Start once before its first Update, then Update and LateUpdate every frame
// and FixedUpdate every physics step; OnDestroy when destroyed. Trigger and collision hooks
// are called by the physics module for both objects of a contact.
//
// An override of Update, LateUpdate or FixedUpdate never calls the base hook: the base's empty
// body tells the scene that the component has no such hook, and the scene stops visiting it.

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Collider;
struct Collision;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    // False for one not on an object yet (a template's prototype being read).
    bool hasGameObject() const { return _gameObject != nullptr; }
    Transform& transform() const;
    Scene& scene() const;

    // A disabled component keeps existing but receives no frame hooks.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    std::size_t _sceneSlot = 0;  // index in the scene's component list, kept by the scene
    std::uint64_t _registration = 0;  // when the scene took it in: its place in that list's order
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered without a matching OnDisable yet
    // The frame hooks (Scene::Hook bits) this component may have: all until a base hook runs.
    std::uint8_t _hooks = 0xff;
};

}  // namespace engine

// GameObject needs the complete Component; it also defines Component::GetComponent.
#include "engine/core/GameObject.h"
