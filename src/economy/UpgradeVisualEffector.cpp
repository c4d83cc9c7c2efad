/*
 * Answers a level change relayed by the upgrades controller with a particle burst on the current
 * targets. Initialize makes the subscription and raises the active flag its handler tests;
 * AssignTargets later swaps the targets without touching that subscription. A burst is
 * instantiated from the template, placed, tinted and then played.
 */
#include "economy/UpgradeVisualEffector.h"

#include "economy/UpgradeItemBase.h"
#include "economy/UpgradeVisualParticle.h"
#include "economy/UpgradesController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameContent.h"

void UpgradeVisualEffector::Describe(engine::TypeDescriptor<UpgradeVisualEffector>& d) {
    d.Field("upgradeVisualParticleTemplate", &UpgradeVisualEffector::upgradeVisualParticleTemplate).TemplateName();
    d.Field("creationOffset", &UpgradeVisualEffector::creationOffset);
    d.Field("copyTargetOrientation", &UpgradeVisualEffector::copyTargetOrientation);
}

void UpgradeVisualEffector::Initialize(UpgradesController& upgradesController) {
    _upgradesController.Reset(&upgradesController);
    upgradesController.OnItemUpgraded.Subscribe(*this, [this](UpgradeItemBase& item, int) {
        if (_isActive) PlayUpgradeBurst(item);
    });
    _isInitialized = true;
    _isActive = true;
}

void UpgradeVisualEffector::PlayUpgradeBurst(const UpgradeItemBase& item) {
    const GameContent* content = GameContent::Active();
    // An empty template name turns the effect off silently, whereas a template without the
    // particle component is logged below.
    if (!content || upgradeVisualParticleTemplate.empty()) return;
    for (const auto& ref : _targets) {
        engine::GameObject* target = ref.get();
        if (!target) continue;
        engine::GameObject* burst = content->Templates().Instantiate(upgradeVisualParticleTemplate, scene());
        auto* particle = burst ? burst->GetComponent<UpgradeVisualParticle>() : nullptr;
        if (!particle) {
            engine::Log::Error("the upgrade burst template \"{}\" has no UpgradeVisualParticle", upgradeVisualParticleTemplate);
            if (burst) scene().Destroy(*burst);
            // The targets share one template, so the next would fail the same way; leaving here
            // logs the error once per upgrade.
            return;
        }
        const engine::Transform& frame = target->transform();
        // The offset goes through the target's frame, so it turns with the target even when the
        // burst itself stays unrotated.
        burst->transform().SetPositionAndRotation(frame.TransformPoint(creationOffset),
                                                  copyTargetOrientation ? frame.rotation() : glm::quat(1, 0, 0, 0));
        particle->ModifyParticleWithColors(item.BackgroundPrimaryColor, item.BackgroundSecondaryColor);
        particle->Play();
    }
}
