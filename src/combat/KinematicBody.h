#pragma once
// A kinematic rigid body that templates can author, for the root of an obstacle whose colliders
// sit on child objects: it gathers their trigger contacts for the root's components and follows
// the root's transform without falling or being pushed.

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeDescriptor.h"

class KinematicBody : public engine::Rigidbody {
public:
    void Awake() override {
        SetIsKinematic(true);
        SetUseGravity(false);
    }

    static void Describe(engine::TypeDescriptor<KinematicBody>&) {}
};
