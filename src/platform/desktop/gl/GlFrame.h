#pragma once
// Everything the render passes share about the frame being drawn: the camera's matrices and
// axes, the light, the fog and the sky, read once from the scene by GlRenderer.

#include <glm/glm.hpp>

namespace platform {

struct GlFrame {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseViewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    // The world height the view spans at a distance d along cameraForward:
    // viewHeightAtZero + viewHeightPerDistance × d (perspective grows with d, orthographic not).
    float viewHeightAtZero = 0.0f;
    float viewHeightPerDistance = 1.0f;
    // The camera's near fade (Camera::NearFade).
    float nearFadeStart = 0.0f;
    float nearFadeEnd = 0.0f;

    glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit vector from a surface to the light
    glm::vec3 lightColor{1.0f};                // colour × intensity
    glm::vec3 ambientColor{0.5f};

    bool fogEnabled = false;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    glm::vec3 fogColor{1.0f};

    glm::vec3 skyTop{0.5f, 0.7f, 1.0f};
    glm::vec3 skyBottom{1.0f};
    // "_BackgroundDesaturation", clamped to 0..1.
    float backgroundDesaturation = 0.0f;
};

}  // namespace platform
