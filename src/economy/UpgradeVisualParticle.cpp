/*
 * Recolours a burst's particle systems with an item's primary colour, then starts the burst from
 * the first of them. The white test looks at the colours as they are now, so tinting suits a
 * freshly instantiated burst that still has its authored colours.
 */
#include "economy/UpgradeVisualParticle.h"

#include "engine/render/Gradient.h"
#include "utilities/GenericUtilities.h"

void UpgradeVisualParticle::Describe(engine::TypeDescriptor<UpgradeVisualParticle>& d) {
    d.Field("particles", &UpgradeVisualParticle::particles);
}

void UpgradeVisualParticle::ModifyParticleWithColors(const engine::Color& primaryColor,
                                                     const engine::Color& /*secondaryColor*/) {
    for (const auto& ref : particles) {
        engine::ParticleSystem* system = ref.get();
        if (!system) continue;
        if (!GenericUtilities::IsApproximatelyWhite(system->startColor)) {
            // The system's own alpha is kept: a start colour at alpha 0.5 changes hue and stays at
            // 0.5.
            system->startColor = primaryColor.WithAlpha(system->startColor.a);
        }
        // The keys are a copy, so the edits take effect once they are set back, together with the
        // unchanged alpha keys.
        std::vector<engine::Gradient::ColorKey> keys = system->colorOverLifetime.colorKeys();
        for (engine::Gradient::ColorKey& key : keys) {
            if (!GenericUtilities::IsApproximatelyWhite(key.color)) key.color = primaryColor;
        }
        system->colorOverLifetime.SetKeys(std::move(keys), system->colorOverLifetime.alphaKeys());
    }
}

void UpgradeVisualParticle::Play() {
    if (particles.empty()) return;
    engine::ParticleSystem* root = particles.front().get();
    if (!root) return;
    root->stopAction = engine::ParticleSystem::StopAction::Destroy;
    root->Play();
}
