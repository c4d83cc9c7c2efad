#pragma once
// The scene's sun: a directional light shining along its object's forward, plus the ambient
// light that keeps faces turned away from it readable. The first enabled light is used.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Light : public Component {
public:
    // Balanced so that a face turned to the sun shows its colour at about full strength.
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.55f;
    Color ambientColor{0.52f, 0.54f, 0.60f, 1.0f};

    // The way the light travels (world space, unit length).
    glm::vec3 direction() const { return transform().forward(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
