/*
 * Enters component classes into the type registry, each under the name content uses and with a
 * base type. The game's screens and widgets come first, then the engine's interface parts, then
 * the game's controls that extend those parts. Where a base is itself registered here, its call
 * stands before those of the types derived from it, and new entries should keep that order.
 * Changing a name string breaks content that still uses the old one.
 */
#include "ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/DesaturationImageEffectController.h"
#include "ui/GameplayPanel.h"
#include "ui/GenericButton.h"
#include "ui/GenericExtendedButton.h"
#include "ui/ImageCursorWidget.h"
#include "ui/ImageDoubleColor.h"
#include "ui/ImageToggle.h"
#include "ui/LoadingPanel.h"
#include "ui/MenuPanel.h"
#include "ui/NoAdsButton.h"
#include "ui/SettingsPopup.h"
#include "ui/ShadowDoubleColor.h"
#include "ui/TutorialDragDropWidget.h"
#include "ui/TutorialTapWidget.h"
#include "ui/UGUIShineEffect.h"
#include "ui/LevelProgressWidget.h"
#include "ui/UIManager.h"
#include "ui/WorldIcon.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.Register<UIManager, engine::Component>("UIManager");
    // UIPanel has default bodies for its hooks, so content can also name it directly for a screen
    // that only needs showing, hiding and the pop-in.
    registry.Register<UIPanel, engine::Component>("UIPanel");
    registry.Register<LoadingPanel, UIPanel>("LoadingPanel");
    registry.Register<MenuPanel, UIPanel>("MenuPanel");
    registry.Register<GameplayPanel, UIPanel>("GameplayPanel");
    registry.Register<LevelProgressWidget, engine::Component>("LevelProgressWidget");
    registry.Register<SettingsPopup, UIPanel>("SettingsPopup");
    registry.Register<NoAdsButton, engine::Component>("NoAdsButton");
    // Registered with Component as its base although the class extends engine::WorldSprite;
    // WorldIcon::Describe therefore lists the inherited size, color and billboard fields itself.
    registry.Register<WorldIcon, engine::Component>("WorldIcon");
    registry.Register<TutorialDragDropWidget, engine::Component>("TutorialDragDropWidget");

    // The engine parts the screens are built from.
    using engine::Component;
    registry.Register<engine::Canvas, Component>("Canvas");
    registry.Register<engine::CanvasGroup, Component>("CanvasGroup");
    // Graphic and Selectable come ahead of the image, text, button and toggle types that name them
    // as their base.
    registry.Register<engine::Graphic, Component>("Graphic");
    registry.Register<engine::Image, engine::Graphic>("Image");
    registry.Register<engine::Text, engine::Graphic>("Text");
    registry.Register<engine::Selectable, Component>("Selectable");
    registry.Register<engine::Button, engine::Selectable>("Button");
    registry.Register<engine::Toggle, engine::Selectable>("Toggle");
    registry.Register<engine::HorizontalLayoutGroup, Component>("HorizontalLayoutGroup");
    registry.Register<engine::VerticalLayoutGroup, Component>("VerticalLayoutGroup");
    registry.Register<engine::RectMask, Component>("RectMask");
    registry.Register<engine::Shadow, Component>("Shadow");

    // The game's own controls and effects on top of them.
    registry.Register<GenericButton, engine::Button>("GenericButton");
    // The base given is engine::Button, not GenericButton, so the registry holds the two as
    // siblings. The chain here runs from GenericExtendedButton through Button and Selectable to
    // Component.
    registry.Register<GenericExtendedButton, engine::Button>("GenericExtendedButton");
    registry.Register<ImageToggle, engine::Toggle>("ImageToggle");
    registry.Register<ImageDoubleColor, engine::Image>("ImageDoubleColor");
    registry.Register<ShadowDoubleColor, engine::Shadow>("ShadowDoubleColor");
    registry.Register<UGUIShineEffect, Component>("UGUIShineEffect");
    registry.Register<ImageCursorWidget, Component>("ImageCursorWidget");
    // The name leaves out the namespace, so content writes just "TutorialTapWidget".
    registry.Register<Kelvane::UI::Widgets::TutorialTapWidget, Component>("TutorialTapWidget");
    registry.Register<DesaturationImageEffectController, Component>("DesaturationImageEffectController");
    // No other entry names this engine part as a base, so its place in the list is free.
    registry.Register<engine::LayoutElement, Component>("LayoutElement");
}
