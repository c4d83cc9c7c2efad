#pragma once
// Plays a burst in the upgraded item's colour on each of its targets (the character of the
// current level) whenever an upgrade is bought.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class UpgradeItemBase;
class UpgradesController;

class UpgradeVisualEffector : public engine::Component {
public:
    // Authored: a template of content/templates holding an UpgradeVisualParticle.
    std::string upgradeVisualParticleTemplate;
    // In the target's local space.
    glm::vec3 creationOffset{0.0f};
    // Turned like the target; otherwise unrotated.
    bool copyTargetOrientation = false;

    void Initialize(UpgradesController& upgradesController);
    // The objects the bursts play on, for the level just prepared.
    void AssignTargets(std::vector<engine::Ref<engine::GameObject>> targets) { _targets = std::move(targets); }
    // One burst on every living target, tinted with the item's colours.
    void PlayUpgradeBurst(const UpgradeItemBase& item);

    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }
    const std::vector<engine::Ref<engine::GameObject>>& Targets() const { return _targets; }

    static void Describe(engine::TypeDescriptor<UpgradeVisualEffector>& d);

private:
    std::vector<engine::Ref<engine::GameObject>> _targets;
    engine::Ref<UpgradesController> _upgradesController;
    bool _isInitialized = false;
    bool _isActive = false;
};
