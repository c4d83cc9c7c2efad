/*
 * Ties the economy classes to the names that content uses for them and to the base class each is
 * registered with.
 */
#include "economy/EconomyTypes.h"

#include "economy/IncomeUpgradeItem.h"
#include "economy/PowerUpgradeItem.h"
#include "economy/RangeUpgradeItem.h"
#include "economy/RateUpgradeItem.h"
#include "economy/UpgradeItemWidget.h"
#include "economy/UpgradeVisualEffector.h"
#include "economy/UpgradeVisualParticle.h"
#include "economy/UpgradesController.h"
#include "economy/UpgradesPanel.h"
#include "engine/reflect/TypeRegistry.h"

// Content refers to these strings, so renaming a class must leave its string alone, or existing
// content no longer finds it.
void RegisterEconomyTypes(engine::TypeRegistry& registry) {
    registry.Register<PowerUpgradeItem, UpgradeItemBase>("PowerUpgradeItem");
    registry.Register<RateUpgradeItem, UpgradeItemBase>("RateUpgradeItem");
    registry.Register<RangeUpgradeItem, UpgradeItemBase>("RangeUpgradeItem");
    registry.Register<IncomeUpgradeItem, UpgradeItemBase>("IncomeUpgradeItem");
    // From here on the base is engine::Component, while the four upgrade items above are
    // registered with UpgradeItemBase.
    registry.Register<UpgradesController, engine::Component>("UpgradesController");
    registry.Register<UpgradeVisualEffector, engine::Component>("UpgradeVisualEffector");
    registry.Register<UpgradeVisualParticle, engine::Component>("UpgradeVisualParticle");
    registry.Register<UpgradesPanel, engine::Component>("UpgradesPanel");
    registry.Register<UpgradeItemWidget, engine::Component>("UpgradeItemWidget");
}
