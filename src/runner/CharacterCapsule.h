#pragma once
// A physics character controller that templates can author: the capsule's size, where its
// centre sits above the object's origin (at the feet, for a runner), and how it climbs.

#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

class CharacterCapsule : public engine::CharacterController {
public:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    glm::vec3 capsuleCenter{0.0f, 1.0f, 0.0f};
    float capsuleStepOffset = 0.3f;
    float capsuleSlopeLimit = 45.0f;
    float capsuleSkinWidth = 0.08f;

    // Shapes the capsule before it enters the physics world.
    void Awake() override {
        SetRadius(capsuleRadius);
        SetHeight(capsuleHeight);
        SetCenter(capsuleCenter);
        SetStepOffset(capsuleStepOffset);
        SetSlopeLimit(capsuleSlopeLimit);
        SetSkinWidth(capsuleSkinWidth);
    }

    static void Describe(engine::TypeDescriptor<CharacterCapsule>& d) {
        d.Field("radius", &CharacterCapsule::capsuleRadius).Range(0.01, 10.0);
        d.Field("height", &CharacterCapsule::capsuleHeight).Range(0.01, 20.0);
        d.Field("center", &CharacterCapsule::capsuleCenter);
        d.Field("stepOffset", &CharacterCapsule::capsuleStepOffset).Range(0.0, 10.0);
        d.Field("slopeLimit", &CharacterCapsule::capsuleSlopeLimit).Range(0.0, 90.0);
        d.Field("skinWidth", &CharacterCapsule::capsuleSkinWidth).Range(0.0, 1.0);
    }
};
