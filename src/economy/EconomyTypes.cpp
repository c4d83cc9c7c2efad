#include "economy/EconomyTypes.h"

#include "economy/UpgradeVisualEffector.h"
#include "economy/UpgradesController.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
    registry.Register<UpgradesController, engine::Component>("UpgradesController");
    registry.Register<UpgradeVisualEffector, engine::Component>("UpgradeVisualEffector");
}
