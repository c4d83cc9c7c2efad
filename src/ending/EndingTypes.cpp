/*
 * Fills the type registry with the road, ending, panel, stage and button classes of a level's end.
 * A single function makes one Register call per class, giving the class, its base and the name it
 * is registered under. The function keeps no state of its own.
 */
#include "ending/EndingTypes.h"

#include "ending/BonusMoneyFinishPanelStage.h"
#include "ending/CenteredEndingArea.h"
#include "ending/FinishFailPanel.h"
#include "ending/FinishPanelStageBase.h"
#include "ending/FinishSuccessPanel.h"
#include "ending/MoneyPileHandler.h"
#include "ending/NoThanksButton.h"
#include "ending/PreEndingRoadBreakable.h"
#include "ending/PreEndingRoadCollectable.h"
#include "ending/PreEndingSplineRoad.h"
#include "ending/RewardedButton.h"
#include "ending/RewardedMoneyMultiplierWidget.h"
#include "ending/UpgradeFinishPanelStage.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/GenericSplineRoad.h"
#include "ui/UIPanel.h"

// The string is the registered name and is separate from the C++ identifier, so renaming a class
// does not change it; content that uses the old name depends on that string staying the same.
void RegisterEndingTypes(engine::TypeRegistry& registry) {
    registry.Register<PreEndingSplineRoad, GenericSplineRoad>("PreEndingSplineRoad");
    registry.Register<PreEndingRoadBreakable, engine::Component>("PreEndingRoadBreakable");
    registry.Register<PreEndingRoadCollectable, engine::Component>("PreEndingRoadCollectable");
    registry.Register<MoneyPileHandler, engine::Component>("MoneyPileHandler");
    // Abstract, so no object can be made of it directly; it is registered as the base that
    // CenteredEndingArea names in the next call.
    registry.Register<EndingAreaBase, RoadBase>("EndingAreaBase");
    registry.Register<CenteredEndingArea, EndingAreaBase>("CenteredEndingArea");
    registry.Register<FinishSuccessPanel, UIPanel>("FinishSuccessPanel");
    registry.Register<FinishFailPanel, UIPanel>("FinishFailPanel");
    // Abstract as well, and placed ahead of the two stages that name it as their base.
    registry.Register<FinishPanelStageBase, engine::Component>("FinishPanelStageBase");
    registry.Register<BonusMoneyFinishPanelStage, FinishPanelStageBase>("BonusMoneyFinishPanelStage");
    registry.Register<UpgradeFinishPanelStage, FinishPanelStageBase>("UpgradeFinishPanelStage");
    registry.Register<RewardedMoneyMultiplierWidget, engine::Component>("RewardedMoneyMultiplierWidget");
    registry.Register<RewardedButton, engine::Component>("RewardedButton");
    registry.Register<NoThanksButton, engine::Component>("NoThanksButton");
}
