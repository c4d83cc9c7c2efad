#pragma once
// A particle effect that templates can author: a burst of `burstCount` particles at the start of
// each cycle plus `rateOverTime` a second, in startColor tinted toward startColor × endColor
// over each particle's life (an end alpha of 0 fades them out). Block debris, money blasts,
// flames, blood and explosions are made of these.

#include "engine/core/Color.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/ParticleSystem.h"

#include <glm/vec2.hpp>

class BurstEffect : public engine::ParticleSystem {
public:
    enum class Emitter { Cone, Sphere };
    friend void DescribeEnum(engine::EnumDescriptor<Emitter>& d) {
        d.Value("Cone", Emitter::Cone).Value("Sphere", Emitter::Sphere);
    }

    int burstCount = 20;
    glm::vec2 lifetime{0.6f, 1.0f};  // min, max seconds
    glm::vec2 speed{3.0f, 6.0f};
    glm::vec2 size{0.15f, 0.3f};
    engine::Color endColor = engine::Color::White().WithAlpha(0.0f);
    Emitter emitter = Emitter::Sphere;
    float emitterAngle = 25.0f;
    float emitterRadius = 0.2f;

    // Turns the authored values into the particle system's settings before it first plays.
    void Awake() override;

    static void Describe(engine::TypeDescriptor<BurstEffect>& d);
};
