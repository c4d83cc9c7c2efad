/*
 * Drops the subscribers of all six contact events when the component is destroyed.
 */
#include "combat/PhysicEventsListener.h"

void PhysicEventsListener::OnDestroy() {
    TriggerEnter.Clear();
    TriggerStay.Clear();
    TriggerExit.Clear();
    CollisionEnter.Clear();
    CollisionStay.Clear();
    CollisionExit.Clear();
}
