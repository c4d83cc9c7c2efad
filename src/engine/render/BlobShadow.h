#pragma once
// The soft dark ellipse that grounds a character on the road (we draw no real shadows). It
// lies flat at its object's position — put it on the object whose origin is at the feet, so
// bobbing and falling animations of the body do not lift it — and scales with the object.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class BlobShadow : public Component {
public:
    glm::vec2 size{1.0f, 1.0f};  // diameters along the object's x and z
    float opacity = 0.35f;       // at the centre, fading to nothing at the rim
    // Fades with a body that fades near the camera (MeshRenderer::fadeNearCamera).
    bool fadeNearCamera = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
