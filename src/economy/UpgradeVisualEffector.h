#pragma once
// The flash shown on the character when an upgrade is bought; it plays on the objects assigned
// for the current level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class UpgradesController;

class UpgradeVisualEffector : public engine::Component {
public:
    void Initialize(UpgradesController& /*upgradesController*/) {}
    void AssignTargets(std::vector<engine::Ref<engine::GameObject>> targets) { _targets = std::move(targets); }

private:
    std::vector<engine::Ref<engine::GameObject>> _targets;
};
