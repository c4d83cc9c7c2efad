#pragma once
// A box collider that templates can author: a trigger volume (the contact area of an obstacle,
// the hit box bullets find) or a solid.

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

class BoxVolume : public engine::BoxCollider {
public:
    bool trigger = true;
    glm::vec3 boxCenter{0.0f};
    glm::vec3 boxSize{1.0f};

    // Puts the shape in place before the box enters the physics world.
    void Awake() override {
        SetIsTrigger(trigger);
        SetCenter(boxCenter);
        SetSize(boxSize);
    }

    static void Describe(engine::TypeDescriptor<BoxVolume>& d) {
        d.Field("isTrigger", &BoxVolume::trigger);
        d.Field("center", &BoxVolume::boxCenter);
        d.Field("size", &BoxVolume::boxSize);
    }
};
