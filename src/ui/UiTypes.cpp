#include "ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/GameplayPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsPopup.h"
#include "ui/UIManager.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.Register<UIManager, engine::Component>("UIManager");
    registry.Register<UIPanel, engine::Component>("UIPanel");
    registry.Register<LoadingPanel, UIPanel>("LoadingPanel");
    registry.Register<MenuPanel, UIPanel>("MenuPanel");
    registry.Register<GameplayPanel, UIPanel>("GameplayPanel");
    registry.Register<SettingsPopup, UIPanel>("SettingsPopup");
}
