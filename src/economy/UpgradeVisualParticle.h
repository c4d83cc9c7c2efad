#pragma once
// The burst played on the character when an upgrade is bought, tinted with the item's colour:
// the coloured parts of its particle systems take the item's primary colour, the white ones
// (sparkles, highlights) stay white. The first particle system is the root that plays them all.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class UpgradeVisualParticle : public engine::Component {
public:
    // Authored; the first is the root.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // Only the primary colour is used.
    void ModifyParticleWithColors(const engine::Color& primaryColor, const engine::Color& secondaryColor);
    // The root destroys the burst's object when it has finished.
    void Play();

    static void Describe(engine::TypeDescriptor<UpgradeVisualParticle>& d);
};
