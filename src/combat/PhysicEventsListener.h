/*
 * Passes each contact callback on to the event of the same kind, with no filter and no state of
 * its own. Listeners get the same reference the engine handed in, not a copy. Subscriptions last
 * until the component is destroyed, when the events are cleared.
 */
#pragma once
// Re-raises its object's physics contacts as events, for code that wants to hear another
// object's contacts without a component of its own there.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeDescriptor.h"

namespace engine {
// Declaring the name is enough here, as this header only passes colliders by reference.
class Collider;
}

class PhysicEventsListener : public engine::Component {
public:
    // Trigger events carry the other object's collider, the collision events below a Collision
    // record.
    engine::Event<engine::Collider&> TriggerEnter;
    engine::Event<engine::Collider&> TriggerStay;
    engine::Event<engine::Collider&> TriggerExit;
    engine::Event<const engine::Collision&> CollisionEnter;
    engine::Event<const engine::Collision&> CollisionStay;
    engine::Event<const engine::Collision&> CollisionExit;

    void OnTriggerEnter(engine::Collider& other) override { TriggerEnter.Raise(other); }
    void OnTriggerStay(engine::Collider& other) override { TriggerStay.Raise(other); }
    void OnTriggerExit(engine::Collider& other) override { TriggerExit.Raise(other); }
    void OnCollisionEnter(const engine::Collision& collision) override { CollisionEnter.Raise(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { CollisionStay.Raise(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { CollisionExit.Raise(collision); }
    void OnDestroy() override;

    // There is nothing to author: listeners subscribe from code.
    static void Describe(engine::TypeDescriptor<PhysicEventsListener>&) {}
};
