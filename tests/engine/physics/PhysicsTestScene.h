/*
 * Gives physics tests a fixture that builds a fresh scene and clears the state that outlives one:
 * the clock, the layer names and the contact log. A test makes objects and colliders through the
 * helpers, advances time with Step and reads what the recorders wrote through TakeLog. All
 * recorders write to the same log, so its lines keep the order in which the hooks ran across
 * objects.
 */
#pragma once
// A scene with a physics world, objects made in one line, and a component that writes every
// contact hook it hears into a shared log as "<tag>.<Hook>(<other object>)".

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

// A static inside an inline function is one object for the whole program, however many test files
// include this header.
inline std::vector<std::string>& ContactLog() {
    static std::vector<std::string> log;
    return log;
}

class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(std::string tag) : _tag(std::move(tag)) {}
    void OnTriggerEnter(engine::Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("TriggerExit", other); }
    // The collider is dereferenced unchecked, so every Collision passed to these hooks, on exit
    // too, must carry one.
    void OnCollisionEnter(const engine::Collision& c) override { Write("CollisionEnter", *c.collider); }
    void OnCollisionStay(const engine::Collision& c) override { Write("CollisionStay", *c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Write("CollisionExit", *c.collider); }

private:
    void Write(const char* hook, engine::Collider& other) {
        // A recorder tagged Floor that meets Crate0 writes "Floor.CollisionEnter(Crate0)". Tests
        // compare these strings literally, so a change of format has to be made there as well.
        ContactLog().push_back(_tag + "." + hook + "(" + other.gameObject().name() + ")");
    }
    std::string _tag;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(scene.AddSystem<engine::PhysicsWorld>()) {
        engine::Time::Reset();
        engine::LayerMask::ResetNames();
        ContactLog().clear();
    }

    engine::GameObject& Object(const std::string& name, const glm::vec3& position) {
        engine::GameObject& object = scene.CreateGameObject(name);
        // The position is set before the caller adds a collider, so the collider starts out in the
        // right place.
        object.transform().SetPosition(position);
        return object;
    }
    engine::BoxCollider& AddBox(engine::GameObject& object, const glm::vec3& size, bool trigger = false) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    engine::SphereCollider& AddSphere(engine::GameObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    // One frame of 1/60 s: exactly one physics step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
    }
    // The log since the last call.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> log;
        // Swapping hands over the lines and leaves the shared log empty, so the next call returns
        // only newer ones.
        log.swap(ContactLog());
        return log;
    }

    // Must stay declared before world: members are initialised in declaration order, and world is
    // bound to a system added to this scene.
    engine::Scene scene;
    engine::PhysicsWorld& world;
};

}  // namespace physics_test
