#pragma once
// A material as content describes it (our materials are flat colours, optionally striped in a
// second colour); Create() makes a new material from it. Obstacles whose look depends on their
// state (a speed band's direction) author each look this way.

#include "engine/core/Color.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Material;
}

struct MaterialSettings {
    engine::Color color = engine::Color::White();
    // Stripes of the second colour across the pattern's direction (see engine::Material).
    bool stripes = false;
    engine::Color secondaryColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec2 textureScale{1.0f, 1.0f};
    float patternWidth = 0.5f;
    bool unlit = false;

    std::shared_ptr<engine::Material> Create() const;

    static void Describe(engine::TypeDescriptor<MaterialSettings>& d);
};
