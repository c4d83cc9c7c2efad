#include "ending/EndingTypes.h"

#include "ending/FinishFailPanel.h"
#include "ending/FinishPanelStageBase.h"
#include "ending/FinishSuccessPanel.h"
#include "ending/MoneyPileHandler.h"
#include "ending/UpgradeFinishPanelStage.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/UIPanel.h"

void RegisterEndingTypes(engine::TypeRegistry& registry) {
    registry.Register<FinishSuccessPanel, UIPanel>("FinishSuccessPanel");
    registry.Register<FinishFailPanel, UIPanel>("FinishFailPanel");
    registry.Register<FinishPanelStageBase, engine::Component>("FinishPanelStageBase");
    registry.Register<UpgradeFinishPanelStage, FinishPanelStageBase>("UpgradeFinishPanelStage");
    registry.Register<MoneyPileHandler, engine::Component>("MoneyPileHandler");
}
