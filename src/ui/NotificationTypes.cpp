/*
 * Enters six component types in the registry under their class names, each with its base type, so
 * that content can refer to them by name.
 */
#include "ui/NotificationTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/AnimatedTextWidget.h"
#include "ui/CurrencyHudWidget.h"
#include "ui/FadingNotificationCreator.h"
#include "ui/FadingNotificationItemBase.h"
#include "ui/FadingNotificationItemUI.h"
#include "ui/FadingNotificationItemWorld.h"

void RegisterNotificationTypes(engine::TypeRegistry& registry) {
    using engine::Component;
    registry.Register<FadingNotificationCreator, Component>("FadingNotificationCreator");
    registry.Register<FadingNotificationItemBase, Component>("FadingNotificationItemBase");
    // The world and UI items name FadingNotificationItemBase as their base, and its own entry
    // comes just before theirs; a new item kind fits in below.
    registry.Register<FadingNotificationItemWorld, FadingNotificationItemBase>("FadingNotificationItemWorld");
    registry.Register<FadingNotificationItemUI, FadingNotificationItemBase>("FadingNotificationItemUI");
    registry.Register<CurrencyHudWidget, Component>("CurrencyHudWidget");
    registry.Register<AnimatedTextWidget, Component>("AnimatedTextWidget");
}
